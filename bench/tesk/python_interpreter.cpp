// The benchmark's Python host: the interpreter embedded, the same host functions in the
// globals of the text, "main" called to its end (Python cannot suspend a running function).
#include "interpreter.h"

#define PY_SSIZE_T_CLEAN
#include <Python.h>

namespace
{
// Points at the m_result of the interpreter built last, because the host functions are plain C
// callbacks that receive no instance. The constructor sets it and the destructor clears it, so
// only one instance can be in use at a time.
int64_t* g_result = nullptr;

PyObject* HostResult(PyObject*, PyObject* arg)
{
    *g_result = PyLong_AsLongLong(arg);
    // PyLong_AsLongLong answers -1 for a failed conversion as well as for a real -1, so only the
    // error indicator tells them apart.
    if (PyErr_Occurred())
        return nullptr;
    Py_RETURN_NONE;
}

PyObject* HostF(PyObject*, PyObject* arg)
{
    long long value = PyLong_AsLongLong(arg);
    if (PyErr_Occurred())
        return nullptr;
    return PyLong_FromLongLong(value + 1);
}

// The entry with the null name ends the constructor's loop. The table must outlive the functions,
// since each function object keeps a pointer to its entry.
PyMethodDef g_hostFunctions[] = {
    {"result", &HostResult, METH_O, "hands the program's result to the host"},
    {"hostf", &HostF, METH_O, "answers its argument plus one"},
    {nullptr, nullptr, 0, nullptr},
};

class PythonInterpreter : public Interpreter
{
public:
    PythonInterpreter()
    {
        // Python is one per process: a later instance finds it running and adds only its own
        // globals. The 0 leaves the host's signal handlers alone.
        if (!Py_IsInitialized())
            Py_InitializeEx(0);
        m_globals = PyDict_New();
        PyDict_SetItemString(m_globals, "__builtins__", PyEval_GetBuiltins());
        for (PyMethodDef* def = g_hostFunctions; def->ml_name != nullptr; ++def)
        {
            PyObject* function = PyCFunction_New(def, nullptr);
            PyDict_SetItemString(m_globals, def->ml_name, function);
            // The dictionary holds its own reference, so the one from PyCFunction_New is given up
            // here.
            Py_DECREF(function);
        }
        g_result = &m_result;
    }

    ~PythonInterpreter() override
    {
        Py_XDECREF(m_main);
        Py_DECREF(m_globals);
        g_result = nullptr;
    }

    const char* Name() const override { return "python"; }

    bool Load(const std::string& source) override
    {
        PyObject* code = Py_CompileString(source.c_str(), "bench", Py_file_input);
        if (code == nullptr)
            return Failed();
        // Runs the module's top level, which only defines things. One dictionary serves as globals
        // and locals, so the definitions land where "main" will look them up.
        PyObject* done = PyEval_EvalCode(code, m_globals, m_globals);
        Py_DECREF(code);
        if (done == nullptr)
            return Failed();
        Py_DECREF(done);
        Py_XDECREF(m_main);
        // The lookup lends its reference, hence the increment below that makes m_main an owner.
        m_main = PyDict_GetItemString(m_globals, "main");
        Py_XINCREF(m_main);
        return m_main != nullptr;
    }

    bool CompileOnly(const std::string& source) override
    {
        PyObject* code = Py_CompileString(source.c_str(), "bench", Py_file_input);
        if (code == nullptr)
            return Failed();
        Py_DECREF(code);
        return true;
    }

    bool CallMain(int budget) override
    {
        if (budget > 0)
        {
            m_error = "cannot suspend a running function";
            return false;
        }
        PyObject* done = PyObject_CallNoArgs(m_main);
        if (done == nullptr)
            return Failed();
        Py_DECREF(done);
        return true;
    }

    bool CanSuspend() const override { return false; }

private:
    bool Failed()
    {
        PyObject *type, *value, *trace;
        // Hands over ownership of three references, any of which may be null, and clears the
        // indicator.
        PyErr_Fetch(&type, &value, &trace);
        PyObject* text = value != nullptr ? PyObject_Str(value) : nullptr;
        const char* utf8 = text != nullptr ? PyUnicode_AsUTF8(text) : nullptr;
        // The characters belong to the text object, so they are copied before it is released.
        m_error = utf8 != nullptr ? utf8 : "error";
        Py_XDECREF(text);
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(trace);
        // Turning the value into text can itself raise an error, which must not leak into the next
        // call.
        PyErr_Clear();
        return false;
    }

    PyObject* m_globals = nullptr; // the text's module namespace (owned)
    PyObject* m_main = nullptr;    // its function "main" (owned)
};
} // namespace

std::unique_ptr<Interpreter> MakePythonInterpreter()
{
    return std::make_unique<PythonInterpreter>();
}
