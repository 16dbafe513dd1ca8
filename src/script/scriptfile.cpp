// The class "file" and "deletefile".
#include "script/scriptfile.h"

#include "Tesk/TeskErrors.h"
#include "Tesk/TeskVar.h"
#include "common/relative_name.h"
#include "level/robotmain.h"
#include "script/script.h"

#include <boost/filesystem.hpp>

#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>

namespace fs = boost::filesystem;

namespace
{

//! Bytes of the buffer one line is read into, and the most characters it takes of a line
const int READ_BUFFER = 2000;
const int READ_MAX = 1998;

//! One open stream and whom it belongs to
struct Stream
{
    std::FILE* file = nullptr;
    const CScript* owner = nullptr;    // the program that opened it; null outside a program
    const TeskVar* instance = nullptr; // the instance whose handle names it
};

//! The open streams by number; numbers only grow
std::map<int, Stream> g_streams;
int g_nextHandle = 1;
//! Bytes of the files folder, counted when a file is opened for writing and kept up with
//! every line written
std::uintmax_t g_folderBytes = 0;

bool Fail(int& exception, int code)
{
    exception = code;
    return false;
}

//! What is left of a name once its folder parts and drive letter are dropped
std::string LastPart(const std::string& name)
{
    std::string rest = name;
    for (char separator : { '\\', '/', ':' })
    {
        const std::size_t at = rest.rfind(separator);
        if (at != std::string::npos && at != 0)
            rest = rest.substr(at + 1);
    }
    return rest;
}

//! The path of a regular file of the files folder a name stands for; empty when it names none
//! (the folder itself, its parent, something outside it)
std::string FilePath(const std::string& name)
{
    const std::string last = LastPart(name);
    if (g_filesDir.empty() || !IsPlainRelativeName(last) || last == "." || last == "..")
        return "";
    return g_filesDir + "/" + last;
}

//! The path holds nothing, or a regular file (never a folder, a link or a device)
bool IsFileOrNothing(const std::string& path, bool& exists)
{
    boost::system::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    exists = status.type() != fs::file_not_found && status.type() != fs::status_error;
    return !exists || status.type() == fs::regular_file;
}

//! The bytes of the regular files of the files folder
std::uintmax_t FolderBytes()
{
    std::uintmax_t total = 0;
    boost::system::error_code error;
    for (fs::directory_iterator entry(g_filesDir, error), end; !error && entry != end; entry.increment(error))
    {
        boost::system::error_code sizeError;
        if (fs::is_regular_file(entry->symlink_status()))
        {
            const std::uintmax_t size = fs::file_size(entry->path(), sizeError);
            if (!sizeError)
                total += size;
        }
    }
    return total;
}

int StreamsOf(const CScript* program)
{
    int count = 0;
    for (const auto& entry : g_streams)
    {
        if (entry.second.owner == program)
            ++count;
    }
    return count;
}

TeskVar* HandleOf(TeskVar* object)
{
    return object->GetItem("handle");
}

//! The stream the instance holds open; null when its handle names none (undefined, or left
//! over from a stream that is gone)
std::map<int, Stream>::iterator StreamOf(TeskVar* object)
{
    TeskVar* handle = HandleOf(object);
    if (handle == nullptr || handle->GetInit() != TeskDefined)
        return g_streams.end();
    auto found = g_streams.find(handle->GetValInt());
    if (found == g_streams.end() || found->second.instance != object->GetPointer())
        return g_streams.end();
    return found;
}

void CloseStream(std::map<int, Stream>::iterator stream)
{
    std::fclose(stream->second.file);
    g_streams.erase(stream);
}

//! Opens the file of the instance's "filename" with mode "r" or "w" and stores its handle;
//! false when it cannot be opened. \a exception is set when the program holds too many.
bool OpenFile(TeskVar* object, const std::string& mode, int& exception)
{
    TeskVar* name = object->GetItem("filename");
    TeskVar* handle = HandleOf(object);
    if (name == nullptr || handle == nullptr)
        return false;
    const CScript* owner = CScript::GetRunning();
    if (StreamsOf(owner) >= ScriptFile::MAX_STREAMS_PER_PROGRAM || g_nextHandle == INT_MAX)
        return Fail(exception, ScriptFile::ERR_CANNOT_OPEN);

    // The stored name is confined again: a program may have written any path into it.
    const std::string path = FilePath(name->GetValString().CStr());
    bool exists = false;
    if (path.empty() || !IsFileOrNothing(path, exists) || (mode == "r" && !exists))
        return false;
    const bool writing = mode == "w";
    if (writing)
    {
        // A new player's files folder is made when a program first writes.
        boost::system::error_code error;
        fs::create_directories(g_filesDir, error);
    }
    std::FILE* file = std::fopen(path.c_str(), writing ? "w" : "r");
    if (file == nullptr)
        return false;
    if (writing)
    {
        for (auto& entry : g_streams)
            std::fflush(entry.second.file);
        g_folderBytes = FolderBytes();
    }
    const int number = g_nextHandle++;
    g_streams[number] = Stream{ file, owner, object->GetPointer() };
    handle->SetValInt(number);
    return true;
}

//! The mode argument: "r" or "w", else 5029
bool ReadMode(TeskVar* arg, std::string& mode, int& exception)
{
    mode = arg->GetValString().CStr();
    if (mode != "r" && mode != "w")
        return Fail(exception, TeskErrBadParam);
    return true;
}

void StoreName(TeskVar* object, TeskVar* arg)
{
    TeskVar* name = object->GetItem("filename");
    if (name != nullptr)
        name->SetValString(ScriptFile::PrepareFilename(arg->GetValString().CStr()).c_str());
}

} // namespace

namespace ScriptFile
{

std::string PrepareFilename(const std::string& name)
{
    return g_filesDir + "/" + LastPart(name);
}

int OpenCount()
{
    return static_cast<int>(g_streams.size());
}

void CloseStreamsOf(const CScript* program)
{
    for (auto stream = g_streams.begin(); stream != g_streams.end();)
    {
        auto next = std::next(stream);
        if (stream->second.owner == program)
            CloseStream(stream);
        stream = next;
    }
}

bool rfconstruct(TeskVar* object, TeskVar* args, TeskVar*, int& exception)
{
    if (args == nullptr)
        return true;
    if (args->GetType() != TeskTypString)
        return Fail(exception, TeskErrBadString);
    StoreName(object, args);
    TeskVar* modeArg = args->GetNext();
    if (modeArg == nullptr)
        return true;
    std::string mode;
    if (!ReadMode(modeArg, mode, exception))
        return false;
    if (modeArg->GetNext() != nullptr)
        return Fail(exception, TeskErrOverParam);
    if (!OpenFile(object, mode, exception))
        return Fail(exception, ERR_CANNOT_OPEN);
    return true;
}

bool rfdestruct(TeskVar* object, TeskVar*, TeskVar*, int&)
{
    auto stream = StreamOf(object);
    if (stream != g_streams.end())
        CloseStream(stream);
    TeskVar* handle = HandleOf(object);
    if (handle != nullptr)
        handle->SetInit(TeskNotANumber);
    return true;
}

bool rfopen(TeskVar* object, TeskVar* args, TeskVar* result, int& exception)
{
    TeskVar* modeArg = args;
    if (args->GetNext() != nullptr)
    {
        StoreName(object, args);
        modeArg = args->GetNext();
    }
    std::string mode;
    if (!ReadMode(modeArg, mode, exception))
        return false;
    if (modeArg->GetNext() != nullptr)
        return Fail(exception, TeskErrOverParam);
    // A handle left over from a stream that is gone keeps no file from being opened.
    if (StreamOf(object) != g_streams.end())
        return Fail(exception, ERR_CANNOT_OPEN);
    if (!OpenFile(object, mode, exception))
    {
        if (exception != 0)
            return false;
        result->SetValInt(0);
        return true;
    }
    result->SetValInt(1);
    return true;
}

bool rfclose(TeskVar* object, TeskVar*, TeskVar*, int& exception)
{
    auto stream = StreamOf(object);
    if (stream == g_streams.end())
        return Fail(exception, ERR_NOT_OPEN);
    CloseStream(stream);
    HandleOf(object)->SetInit(TeskNotANumber);
    return true;
}

bool rfwrite(TeskVar* object, TeskVar* args, TeskVar*, int& exception)
{
    auto stream = StreamOf(object);
    if (stream == g_streams.end())
        return Fail(exception, ERR_NOT_OPEN);
    const std::string line = std::string(args->GetValString().CStr()) + "\n";
    if (g_folderBytes + line.size() > MAX_FOLDER_BYTES)
        return Fail(exception, ERR_WRITE);
    std::FILE* file = stream->second.file;
    if (std::fputs(line.c_str(), file) == EOF || std::ferror(file))
        return Fail(exception, ERR_WRITE);
    g_folderBytes += line.size();
    return true;
}

bool rfread(TeskVar* object, TeskVar*, TeskVar* result, int& exception)
{
    auto stream = StreamOf(object);
    if (stream == g_streams.end())
        return Fail(exception, ERR_NOT_OPEN);
    char buffer[READ_BUFFER] = {};
    std::FILE* file = stream->second.file;
    if (std::fgets(buffer, READ_MAX + 1, file) == nullptr && std::ferror(file))
        return Fail(exception, ERR_READ);
    char* end = std::strchr(buffer, '\n');
    if (end != nullptr)
        *end = '\0';
    result->SetValString(buffer);
    return true;
}

bool rfeof(TeskVar* object, TeskVar*, TeskVar* result, int& exception)
{
    auto stream = StreamOf(object);
    if (stream == g_streams.end())
        return Fail(exception, ERR_NOT_OPEN);
    result->SetValInt(std::feof(stream->second.file) ? 1 : 0);
    return true;
}

bool rDeleteFile(TeskVar* args, TeskVar* result, int&, void*)
{
    const std::string path = FilePath(args->GetValString().CStr());
    bool exists = false;
    bool removed = false;
    if (!path.empty() && IsFileOrNothing(path, exists) && exists)
    {
        boost::system::error_code error;
        removed = fs::remove(path, error) && !error;
    }
    result->SetValInt(removed ? 1 : 0);
    return true;
}

} // namespace ScriptFile
