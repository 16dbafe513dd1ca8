// The benchmark's Lua host: the same host functions, "main" run in a coroutine that a count
// hook suspends every `budget` instructions.
#include "interpreter.h"

#include <lua.hpp>

namespace
{
int64_t* g_result = nullptr;

int HostResult(lua_State* L)
{
    *g_result = luaL_checkinteger(L, 1);
    return 0;
}

int HostF(lua_State* L)
{
    lua_pushinteger(L, luaL_checkinteger(L, 1) + 1);
    return 1;
}

int AgainDone(lua_State* L, int, lua_KContext)
{
    lua_pushinteger(L, luaL_checkinteger(L, 1) + 1);
    return 1;
}

// Asks to be called again once: yields to the host, which resumes it at once.
int Again(lua_State* L)
{
    return lua_yieldk(L, 0, 0, &AgainDone);
}

void YieldHook(lua_State* L, lua_Debug* ar)
{
    if (ar->event == LUA_HOOKCOUNT)
        lua_yield(L, 0);
}

class LuaInterpreter : public Interpreter
{
public:
    LuaInterpreter() : m_state(luaL_newstate())
    {
        luaL_openlibs(m_state);
        lua_register(m_state, "result", &HostResult);
        lua_register(m_state, "hostf", &HostF);
        lua_register(m_state, "again", &Again);
        g_result = &m_result;
    }

    ~LuaInterpreter() override
    {
        lua_close(m_state);
        g_result = nullptr;
    }

    const char* Name() const override { return "lua"; }

    bool Load(const std::string& source) override
    {
        if (luaL_loadbuffer(m_state, source.data(), source.size(), "bench") != LUA_OK ||
            lua_pcall(m_state, 0, 0, 0) != LUA_OK)
            return Failed(m_state);
        return true;
    }

    bool CompileOnly(const std::string& source) override
    {
        if (luaL_loadbuffer(m_state, source.data(), source.size(), "bench") != LUA_OK)
            return Failed(m_state);
        lua_pop(m_state, 1);
        return true;
    }

    bool CallMain(int budget) override
    {
        int top = lua_gettop(m_state);
        lua_State* thread = lua_newthread(m_state);
        lua_getglobal(thread, "main");
        if (budget > 0)
            lua_sethook(thread, &YieldHook, LUA_MASKCOUNT, budget);
        int results = 0;
        int status;
        while ((status = lua_resume(thread, m_state, 0, &results)) == LUA_YIELD)
            lua_pop(thread, results);
        bool ok = status == LUA_OK || Failed(thread);
        lua_settop(m_state, top);
        return ok;
    }

    bool CanSuspend() const override { return true; }

private:
    // Takes the error message from the top of the stack.
    bool Failed(lua_State* L)
    {
        const char* text = lua_tostring(L, -1);
        m_error = text != nullptr ? text : "error";
        lua_pop(L, 1);
        return false;
    }

    lua_State* m_state; // the interpreter (owned)
};
} // namespace

std::unique_ptr<Interpreter> MakeLuaInterpreter()
{
    return std::make_unique<LuaInterpreter>();
}
