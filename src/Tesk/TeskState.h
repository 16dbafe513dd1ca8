// The saved running state: primitives, type and variable records, and the file functions.
#pragma once

#include "Tesk/TeskString.h"
#include "Tesk/TeskTypResult.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TeskVar;
class TeskVarClass;

// The first version of the records: integers, frame states and string lengths in 16 bits.
constexpr int TeskStateVersion104 = 104;
// The version written: integers, frame states and string lengths in 32 bits, the inherited
// part of instances, the class of reference types and whether an instance's constructor ran.
constexpr int TeskStateVersion = 105;
// The first word of the static-field record of each version.
constexpr int TeskStaticMagic104 = 208;
constexpr int TeskStaticMagic105 = 209;

// Primitives, little-endian whatever the machine: true when the whole item was written or read.
bool WriteWord(FILE* file, uint16_t value);
bool ReadWord(FILE* file, uint16_t& value);
bool WriteLong(FILE* file, int32_t value);
bool ReadLong(FILE* file, int32_t& value);
bool WriteFloat(FILE* file, float value);
bool ReadFloat(FILE* file, float& value);
// A length and the bytes; version 104 cuts a text to 65535 bytes so that its word holds it.
bool WriteString(FILE* file, const TeskString& text, int version = TeskStateVersion104);
bool ReadString(FILE* file, TeskString& text, int version = TeskStateVersion104);
bool WriteType(FILE* file, const TeskTypResult& type, int version = TeskStateVersion104);
// A variable list: each variable's header and value records, then word 0 (read back with
// TeskVar::RestoreState).
bool SaveVar(FILE* file, TeskVar* list, int version = TeskStateVersion104);
bool ReadType(FILE* file, TeskTypResult& type, int version = TeskStateVersion104);

// The file layer the game shares with the library; files are always opened in binary mode.
FILE* fOpen(const char* path, const char* mode);
int fClose(FILE* file);
size_t fWrite(const void* data, size_t size, size_t count, FILE* file);
size_t fRead(void* buffer, size_t size, size_t count, FILE* file);
size_t fWrite(const void* data, size_t length, FILE* file);
size_t fRead(void* buffer, size_t length, FILE* file);

// One saved state being written or read: the version of its records, and what links the
// records of shared and cyclic instances.
class TeskStateFile
{
public:
    // Lists of variables nest no deeper than this (a linked list of instances is one level
    // per element); it bounds the native stack of the writer and the reader alike.
    static constexpr int kMaxDepth = 1000;

    TeskStateFile(FILE* file, int version);
    int GetVersion() const { return m_version; }
    void SetVersion(int version) { m_version = version; }
    bool IsWide() const { return m_version >= TeskStateVersion; }

    bool PutWord(int value);
    bool PutLong(int32_t value);
    bool PutFloat(float value);
    bool PutString(const TeskString& text);
    // An integer value or a frame state: 16 bits in version 104.
    bool PutInt(int32_t value);
    bool PutType(const TeskTypResult& type);
    // A variable list: each variable's header and value records, then word 0.
    bool PutList(TeskVar* list);
    // A variable list holding one variable.
    bool PutSingle(TeskVar* var);
    // The instances being written, for cycles: an instance met again on this path is written
    // without its fields, and the reader finds it by its identity number.
    bool IsOnPath(const TeskVarClass* instance) const { return m_path.count(instance) != 0; }
    void Enter(const TeskVarClass* instance) { m_path.insert(instance); }
    void Leave(const TeskVarClass* instance) { m_path.erase(instance); }
    // The instances with an identity number written whole so far: one met again is written
    // without its fields as well, so that a graph whose instances share parts is written in
    // its own size, not once per path to each part.
    bool WasWritten(const TeskVarClass* instance) const { return m_written.count(instance) != 0; }
    void Written(const TeskVarClass* instance) { m_written.insert(instance); }

    bool GetWord(uint16_t& value);
    bool GetLong(int32_t& value);
    bool GetFloat(float& value);
    bool GetString(TeskString& text);
    bool GetInt(int32_t& value);
    bool GetType(TeskTypResult& type);
    // Reads a variable list into a new list; false, with nothing left behind, on any fault.
    bool GetList(TeskVar*& list);
    // Takes the instances that exist now as the ones saved identity numbers may name.
    void KnowExisting();
    // Ends a read: a successful one marks the constructed instances; either way the reader's
    // hold on the instances it knows ends (what nothing refers to is freed).
    void Finish(bool ok);
    ~TeskStateFile();
    TeskStateFile(const TeskStateFile&) = delete;
    TeskStateFile& operator=(const TeskStateFile&) = delete;

private:
    struct Header;
    enum class Context
    {
        Value,  // a variable of a list (an instance there is held by value)
        Target, // the instance of a reference
        Body,   // the body of an array
        Parent, // the inherited part of an instance
    };

    bool GetType(TeskTypResult& type, int depth);
    bool GetList(TeskVar*& list, int depth);
    bool GetVar(uint16_t first, TeskVar*& var, int depth);
    bool GetHeader(uint16_t first, Header& header);
    // The value record of a reference or an array: its instance or body, bound to the variable
    // before its fields are read (so that a cycle finds it).
    bool GetBound(TeskVar* holder, Context context, int depth);
    bool GetInstance(const Header& header, Context context, TeskVar* holder, TeskVarClass*& instance, int depth);
    void Know(int32_t ident, TeskVarClass* instance);
    TeskVarClass* Known(int32_t ident);

    FILE* m_file;                                         // the open file
    int m_version;                                        // of the records
    int m_depth = 0;                                      // lists being written inside one another
    std::unordered_set<const TeskVarClass*> m_path;       // instances being written
    std::unordered_set<const TeskVarClass*> m_written;    // instances written whole, by identity
    std::unordered_map<int32_t, TeskVarClass*> m_known;   // instances by identity, each held by the reader
    std::vector<TeskVarClass*> m_constructed;             // read instances whose constructor had run
    bool m_finished = false;                              // Finish was called
};
