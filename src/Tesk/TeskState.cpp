// The saved running state: primitives, type and variable records, frames, programs and the
// static fields of classes.
#include "Tesk/TeskState.h"

#include "Tesk/TeskClass.h"
#include "Tesk/TeskDeclInstr.h"
#include "Tesk/TeskFunction.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskVar.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// The header word that announces the name of a named constant.
constexpr uint16_t kConstantMark = 200;
// The header's first word is the protection level plus this (older files give the type only).
constexpr uint16_t kLevelBase = 100;
// The defined state of an instance whose constructor had run (version 105 only).
constexpr uint16_t kConstructedState = 3;
// A version 104 string holds at most this many bytes: its length is a word.
constexpr size_t kMaxShortString = 0xFFFF;
// A long string is read in pieces of this size, so that a damaged length cannot make the reader
// allocate more than the file holds.
constexpr size_t kReadPiece = 65536;

// Succeeds only when every byte went out. A count of zero succeeds on an open file, so an empty
// string needs no special case; a null file always fails.
bool PutBytes(FILE* file, const unsigned char* bytes, size_t count)
{
    return file != nullptr && std::fwrite(bytes, 1, count, file) == count;
}

// A short read, such as at the end of the file, is a failure, even though part of the buffer may
// have been filled by then.
bool GetBytes(FILE* file, unsigned char* bytes, size_t count)
{
    return file != nullptr && std::fread(bytes, 1, count, file) == count;
}

// Whether a variable read back has the kind the declaration (or element type) gives.
bool KindFits(TeskVar* var, int want, TeskClass* wantClass)
{
    int have = var->GetType();
    switch (want)
    {
    // A short is read back as a TeskTypInt variable (see GetVar), so a declaration of a short has
    // to accept an int.
    case TeskTypShort:
        return have == TeskTypInt;
    case TeskTypIntrinsic:
    case TeskTypClass:
        // An instance held by value must be of exactly the declared class; a derived class is
        // refused here, unlike for references below.
        return have == TeskTypClass && var->GetClass() == wantClass;
    case TeskTypPointer:
    case TeskTypNullPointer:
        // Null and ordinary references stand in for each other, since which of the two a variable
        // has depends on its value at the time of saving.
        if (have != TeskTypPointer && have != TeskTypNullPointer)
            return false;
        // A missing class on either side leaves nothing to compare and is accepted. Otherwise the
        // class read must pass IsChildOf for the declared one.
        return wantClass == nullptr || var->GetClass() == nullptr || var->GetClass()->IsChildOf(wantClass);
    default:
        return have == want;
    }
}

bool DeclFits(TeskVar* var, TeskVar* decl)
{
    TeskTypResult type = decl->GetTypResult(2);
    return KindFits(var, type.GetType(), decl->GetClass());
}

// The fields read for one level of an instance take the numbers and flags of the class's
// declarations, which they must match one by one.
bool FitFields(TeskClass* pClass, TeskVar* list, TeskVarClass* owner)
{
    // The two lists are walked in step, so the order of the fields counts as much as their names.
    // A record with the right fields in another order is refused.
    TeskVar* decl = pClass->GetVar();
    TeskVar* field = list;
    for (; decl != nullptr && field != nullptr; decl = decl->GetNext(), field = field->GetNext())
    {
        if (field->GetName() != decl->GetName() || !DeclFits(field, decl))
            return false;
        // The record holds no variable number and no owner, so both are set here. The static flag
        // and protection level read from the file are overwritten with those of the declaration.
        field->SetUniqNum(decl->GetUniqNum());
        field->SetStatic(decl->IsStatic());
        field->SetPrivate(decl->GetPrivate());
        field->SetOwner(owner);
    }
    // Both lists must end together: two fields read for a class that declares three leave decl
    // set, and the record is refused.
    return decl == nullptr && field == nullptr;
}

// Whether two types are one, level by level down to the class of the elements: the records of
// a body met again under its number carry the type it has.
bool SameType(const TeskTypResult& a, const TeskTypResult& b)
{
    if (a.GetType() != b.GetType() || a.GetClass() != b.GetClass())
        return false;
    // Only arrays have an element type to compare. Their limits are not compared, so two int
    // arrays with limits 5 and 10 count as the same type.
    bool array = a.Eq(TeskTypArrayPointer) || a.Eq(TeskTypArrayBody);
    return !array || SameType(a.GetTypElem(), b.GetTypElem());
}

bool ElementsFit(TeskVar* list, const TeskTypResult& element)
{
    // An empty list fits any element type. The count allows TeskMaxArraySize + 1 elements and
    // fails on the one after, which also bounds the walk.
    int count = 0;
    for (TeskVar* p = list; p != nullptr; p = p->GetNext())
        if (++count > TeskMaxArraySize + 1 || !KindFits(p, element.GetType(), element.GetClass()))
            return false;
    return true;
}

// Instances of a saved state are filled from the file, not by their initialisers.
class Placeholders
{
public:
    // A counter and not a flag, so that scopes can nest: the effect ends when the outermost one is
    // left. The destructor gives the count back on the early returns of the readers too.
    Placeholders() { TeskShared().placeholders++; }
    ~Placeholders() { TeskShared().placeholders--; }
    Placeholders(const Placeholders&) = delete;
    Placeholders& operator=(const Placeholders&) = delete;
};
} // namespace

// Primitives -----------------------------------------------------------------------------------

bool WriteWord(FILE* file, uint16_t value)
{
    // The low byte goes first whatever the byte order of the machine: 0x1234 is written as 34 12.
    // States can therefore move between platforms.
    unsigned char b[2] = {static_cast<unsigned char>(value & 0xFF), static_cast<unsigned char>(value >> 8)};
    return PutBytes(file, b, 2);
}

bool ReadWord(FILE* file, uint16_t& value)
{
    unsigned char b[2];
    // The caller's value is set only when both bytes were read; on failure it keeps what it had.
    if (!GetBytes(file, b, 2))
        return false;
    value = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

bool WriteLong(FILE* file, int32_t value)
{
    // The shifts work on the unsigned value, so a negative number splits into its two's complement
    // bytes: -2 is written as FE FF FF FF.
    uint32_t v = static_cast<uint32_t>(value);
    unsigned char b[4] = {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>((v >> 8) & 0xFF),
                          static_cast<unsigned char>((v >> 16) & 0xFF), static_cast<unsigned char>(v >> 24)};
    return PutBytes(file, b, 4);
}

bool ReadLong(FILE* file, int32_t& value)
{
    unsigned char b[4];
    if (!GetBytes(file, b, 4))
        return false;
    // Each byte is widened to 32 unsigned bits before its shift; a plain int would have the top
    // byte shifted into its sign bit.
    uint32_t v = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                 (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    value = static_cast<int32_t>(v);
    return true;
}

bool WriteFloat(FILE* file, float value)
{
    // The bits of the float are written as they are, so a value comes back exactly, with no
    // rounding through text. ReadFloat copies them back the same way.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return WriteLong(file, static_cast<int32_t>(bits));
}

bool ReadFloat(FILE* file, float& value)
{
    int32_t bits = 0;
    if (!ReadLong(file, bits))
        return false;
    uint32_t u = static_cast<uint32_t>(bits);
    std::memcpy(&value, &u, sizeof(value));
    return true;
}

bool WriteString(FILE* file, const TeskString& text, int version)
{
    size_t length = static_cast<size_t>(text.GetLength());
    if (version < TeskStateVersion)
    {
        // The narrow layout cuts a longer string instead of failing: of 70000 bytes it writes the
        // length 65535 and the first 65535 bytes, so that the length always matches the bytes that
        // follow.
        if (length > kMaxShortString)
            length = kMaxShortString;
        if (!WriteWord(file, static_cast<uint16_t>(length)))
            return false;
    }
    else if (!WriteLong(file, static_cast<int32_t>(length)))
        return false;
    // The bytes are written without a terminating zero; the length in front is all the reader has
    // to find the end.
    return PutBytes(file, reinterpret_cast<const unsigned char*>(text.CStr()), length);
}

bool ReadString(FILE* file, TeskString& text, int version)
{
    size_t length = 0;
    if (version < TeskStateVersion)
    {
        uint16_t word = 0;
        if (!ReadWord(file, word))
            return false;
        length = word;
    }
    else
    {
        int32_t value = 0;
        if (!ReadLong(file, value))
            return false;
        // Going through uint32_t turns a negative length into a very large one: -1 becomes
        // 4294967295. The loop below then fails when the file runs out of bytes.
        length = static_cast<uint32_t>(value);
    }
    std::string bytes;
    // The buffer grows only as data arrives: 70000 bytes are read as one piece of 65536 and one of
    // 4464. A length of zero skips the loop.
    while (bytes.size() < length)
    {
        size_t piece = std::min(kReadPiece, length - bytes.size());
        size_t at = bytes.size();
        bytes.resize(at + piece);
        if (!GetBytes(file, reinterpret_cast<unsigned char*>(&bytes[at]), piece))
            return false;
    }
    text = bytes.c_str();
    return true;
}

bool WriteType(FILE* file, const TeskTypResult& type, int version)
{
    // The wrapper only gives access to the record functions: its destructor does not close the
    // file, so the caller can go on writing to it.
    TeskStateFile f(file, version);
    return f.PutType(type);
}

bool SaveVar(FILE* file, TeskVar* list, int version)
{
    // PutList ends the list with a zero word, so an empty list is still a valid record of one
    // word.
    TeskStateFile f(file, version);
    return f.PutList(list);
}

bool ReadType(FILE* file, TeskTypResult& type, int version)
{
    TeskStateFile f(file, version);
    return f.GetType(type);
}

// File functions -------------------------------------------------------------------------------

FILE* fOpen(const char* path, const char* mode)
{
    // The records are bytes: no platform may translate line ends in them.
    std::string binary = mode != nullptr ? mode : "r";
    // A mode that names 'b' already is left alone; otherwise it is appended, so "w+" becomes "w+b"
    // and a null mode ends as "rb".
    if (binary.find('b') == std::string::npos)
        binary += 'b';
    return std::fopen(path, binary.c_str());
}

int fClose(FILE* file)
{
    // A null file gives the same answer as a failed close, so a caller may pass on the result of a
    // failed fOpen.
    return file != nullptr ? std::fclose(file) : EOF;
}

size_t fWrite(const void* data, size_t size, size_t count, FILE* file)
{
    // Null answers zero items written, which a caller comparing with its count sees as a failure.
    return file != nullptr ? std::fwrite(data, size, count, file) : 0;
}

size_t fRead(void* buffer, size_t size, size_t count, FILE* file)
{
    return file != nullptr ? std::fread(buffer, size, count, file) : 0;
}

size_t fWrite(const void* data, size_t length, FILE* file)
{
    // With an item size of 1 the result counts bytes, so a partial write shows how far it got.
    return fWrite(data, 1, length, file);
}

size_t fRead(void* buffer, size_t length, FILE* file)
{
    return fRead(buffer, 1, length, file);
}

// Writing --------------------------------------------------------------------------------------

TeskStateFile::TeskStateFile(FILE* file, int version) : m_file(file), m_version(version) {}

TeskStateFile::~TeskStateFile()
{
    // A reader left on an early return still gives back the uses it holds on instances. Finishing
    // with false leaves the instances it noted as constructed unmarked.
    if (!m_finished)
        Finish(false);
}

bool TeskStateFile::PutWord(int value)
{
    // Only the low 16 bits are kept: -1 is written as 0xFFFF. Readers of signed values cast the
    // word back to int16_t.
    return WriteWord(m_file, static_cast<uint16_t>(value & 0xFFFF));
}

bool TeskStateFile::PutLong(int32_t value)
{
    return WriteLong(m_file, value);
}

bool TeskStateFile::PutFloat(float value)
{
    return WriteFloat(m_file, value);
}

bool TeskStateFile::PutString(const TeskString& text)
{
    return WriteString(m_file, text, m_version);
}

bool TeskStateFile::PutInt(int32_t value)
{
    // In the narrow layout an integer loses its upper half: 70000 is written as 4464. The reader
    // extends the sign of the word, so values from -32768 to 32767 survive.
    return IsWide() ? PutLong(value) : PutWord(value);
}

bool TeskStateFile::PutType(const TeskTypResult& type)
{
    int id = type.GetType();
    // Both kinds of class are written under one id with the class name, so the intrinsic id is met
    // only when reading older records.
    if (id == TeskTypIntrinsic)
        id = TeskTypClass;
    if (!PutWord(id))
        return false;
    TeskClass* pClass = type.GetClass();
    TeskString className = pClass != nullptr ? pClass->GetName() : TeskString();
    switch (id)
    {
    case TeskTypClass:
        return PutString(className);
    case TeskTypPointer:
        // An array of references keeps the class of the references it grows.
        return !IsWide() || PutString(className);
    case TeskTypArrayPointer:
    case TeskTypArrayBody:
        // The element type follows the limit, level by level: a two-dimensional int array gives
        // array id, limit, array id, limit, int id. GetType reads it with the same recursion.
        return PutWord(type.GetLimite()) && PutType(type.GetTypElem());
    default:
        return true;
    }
}

bool TeskStateFile::PutList(TeskVar* list)
{
    // Fields, bodies and targets all come back through here, so the counter bounds the recursion
    // through linked instances: a chain nested deeper than kMaxDepth fails the save.
    if (++m_depth > kMaxDepth)
    {
        // The early return passes by the decrement at the end, so the level is given back here.
        m_depth--;
        return false;
    }
    bool ok = true;
    // Each variable is its header followed by its value. The header's first word is never zero,
    // which is what lets a zero word end the list.
    for (TeskVar* p = list; ok && p != nullptr; p = p->GetNext())
        ok = p->Save0State(*this) && p->Save1State(*this);
    m_depth--;
    return ok && PutWord(0);
}

bool TeskStateFile::PutSingle(TeskVar* var)
{
    // The list of a reference's instance or an array's body: the instance's own list of fields
    // counts the level, as the reader does.
    return var->Save0State(*this) && var->Save1State(*this) && PutWord(0);
}

bool TeskVar::Save0State(TeskStateFile& file)
{
    // The constructed mark replaces the defined state for instances in the wide layout only; a
    // narrow record has no way to express it, and GetHeader refuses it there.
    int state = GetInit();
    if (m_type.Eq(TeskTypClass) && file.IsWide() && static_cast<TeskVarClass*>(this)->IsConstructed())
        state = kConstructedState;
    // The order of these words is the one GetHeader reads. Adding kLevelBase keeps the first word
    // at 100 or more, which tells it from a bare type id.
    return file.PutWord(m_private + kLevelBase) && file.PutWord(m_bStatic ? 1 : 0) && file.PutWord(GetType()) &&
           file.PutWord(state) && file.PutString(GetName());
}

bool TeskVarInt::Save0State(TeskStateFile& file)
{
    // The constant's name goes in front of the whole header, because the reader recognises it by
    // the very first word of the variable.
    if (!m_defnum.IsEmpty() && !(file.PutWord(kConstantMark) && file.PutString(m_defnum)))
        return false;
    return TeskVar::Save0State(file);
}

bool TeskVarInt::Save1State(TeskStateFile& file)
{
    return file.PutInt(m_val);
}

bool TeskVarFloat::Save1State(TeskStateFile& file)
{
    return file.PutFloat(m_val);
}

bool TeskVarBoolean::Save1State(TeskStateFile& file)
{
    return file.PutWord(m_val ? 1 : 0);
}

bool TeskVarString::Save1State(TeskStateFile& file)
{
    return file.PutString(m_val);
}

bool TeskVarArray::Save1State(TeskStateFile& file)
{
    // The type is written even for an array without a body, so that the variable can be made
    // again; a zero word then stands for the missing body.
    if (!file.PutType(m_type))
        return false;
    return m_pInstance != nullptr ? file.PutSingle(m_pInstance) : file.PutWord(0);
}

bool TeskVarPointer::Save1State(TeskStateFile& file)
{
    TeskClass* pClass = GetClass();
    // The class is that of the reference itself, kept even when it points to nothing. The identity
    // number lets the reader find the target where no instance record follows.
    if (!file.PutString(pClass != nullptr ? pClass->GetName() : TeskString()) || !file.PutLong(GetIdent()))
        return false;
    return m_pVarClass != nullptr ? file.PutSingle(m_pVarClass) : file.PutWord(0);
}

bool TeskVarClass::Save1State(TeskStateFile& file)
{
    // The instance's actual class is preferred to the declared type, since the reader makes the
    // instance and checks its fields from this record.
    TeskTypResult type = m_pClass != nullptr ? TeskTypResult(TeskTypClass, m_pClass) : m_type;
    if (!file.PutType(type) || !file.PutLong(m_ident))
        return false;
    // A wide record has a place for the inherited part after the fields. The short form below must
    // fill it too, or the reader would take the next record for a parent.
    bool withParent = file.IsWide() && m_pClass != nullptr;
    // An instance without a number cannot be found again, so it is written in full each time it is
    // met, except inside itself, where that would never end.
    if (file.IsOnPath(this) || (m_ident != 0 && file.WasWritten(this)))
    {
        // A cycle (the instance is being written around this point) or an instance written
        // already: the reader finds it by its identity number.
        return file.PutWord(0) && (!withParent || file.PutWord(0));
    }
    // The instance is on the path before its fields are written: a field that refers back to it
    // then gets the short form instead of recursing.
    file.Enter(this);
    bool ok = file.PutList(m_pVar);
    if (ok && withParent)
        ok = m_pParent != nullptr ? file.PutSingle(m_pParent) : file.PutWord(0);
    file.Leave(this);
    // Marked only once its fields and inherited part are complete, so that later references may
    // rely on the full record standing earlier in the file.
    if (ok && m_ident != 0)
        file.Written(this);
    return ok;
}

// Reading --------------------------------------------------------------------------------------

struct TeskStateFile::Header
{
    TeskString constant; // the named constant an integer was set from
    int level = 0;       // the protection level
    bool isStatic = false;
    int type = 0;        // the type id
    int state = 0;       // the defined state as stored
    TeskString name;     // the variable's name
};

bool TeskStateFile::GetWord(uint16_t& value)
{
    return ReadWord(m_file, value);
}

bool TeskStateFile::GetLong(int32_t& value)
{
    return ReadLong(m_file, value);
}

bool TeskStateFile::GetFloat(float& value)
{
    return ReadFloat(m_file, value);
}

bool TeskStateFile::GetString(TeskString& text)
{
    return ReadString(m_file, text, m_version);
}

bool TeskStateFile::GetInt(int32_t& value)
{
    if (IsWide())
        return GetLong(value);
    uint16_t word = 0;
    if (!GetWord(word))
        return false;
    // The cast to int16_t brings the sign back: the word 0xFFFF becomes -1, not 65535.
    value = static_cast<int16_t>(word);
    return true;
}

bool TeskStateFile::GetType(TeskTypResult& type)
{
    return GetType(type, 0);
}

bool TeskStateFile::GetType(TeskTypResult& type, int depth)
{
    uint16_t id = 0;
    // The depth is limited by the number of dimensions an array may have, so a damaged run of
    // array ids cannot recurse without end.
    if (depth > TeskInstArray::kMaxDimensions || !GetWord(id))
        return false;
    switch (id)
    {
    // Shorts become ints here as in GetVar, so types and variables read from a state agree.
    case TeskTypShort:
    case TeskTypInt:
        type = TeskTypResult(TeskTypInt);
        return true;
    case TeskTypFloat:
    case TeskTypBoolean:
    case TeskTypString:
    case TeskTypNullPointer:
        type = TeskTypResult(id);
        return true;
    case TeskTypPointer:
    {
        TeskClass* pClass = nullptr;
        if (IsWide())
        {
            TeskString name;
            if (!GetString(name))
                return false;
            // An empty name is a reference without a class, which is valid; a name that no class
            // has now fails the read.
            pClass = name.IsEmpty() ? nullptr : TeskClass::Find(name);
            if (!name.IsEmpty() && pClass == nullptr)
                return false;
        }
        type = TeskTypResult(TeskTypPointer, pClass);
        return true;
    }
    case TeskTypIntrinsic:
    case TeskTypClass:
    {
        // Older files name the intrinsic class by its type alone.
        TeskString name("point");
        // The name is read for TeskTypClass only. An intrinsic record has none, and reading one
        // would swallow the words that follow.
        if (id == TeskTypClass && !GetString(name))
            return false;
        TeskClass* pClass = TeskClass::Find(name);
        if (pClass == nullptr)
            return false;
        type = TeskTypResult(TeskTypClass, pClass);
        return true;
    }
    case TeskTypArrayPointer:
    case TeskTypArrayBody:
    {
        uint16_t limit = 0;
        TeskTypResult element;
        if (!GetWord(limit) || !GetType(element, depth + 1))
            return false;
        int e = element.GetType();
        // Elements are values that a body can make.
        if (e == TeskTypArrayBody || e == TeskTypNullPointer ||
            (e == TeskTypClass && !element.GetClass()->IsIntrinsic()))
            return false;
        type = TeskTypResult(id, element);
        // The limit was written as a signed value: 0xFFFF reads as -1. Zero and negative limits
        // all become -1, while 10 stays 10.
        int16_t signedLimit = static_cast<int16_t>(limit);
        type.SetLimite(signedLimit > 0 ? signedLimit : -1);
        return true;
    }
    default:
        return false;
    }
}

void TeskStateFile::Know(int32_t ident, TeskVarClass* instance)
{
    // The reader holds what it knows, so that nothing it may find again is freed meanwhile.
    auto it = m_known.find(ident);
    // An instance already held under this number gives way to the new one, so its use is returned
    // before the entry is overwritten; each entry accounts for exactly one use.
    if (it != m_known.end())
        it->second->DecrementUse();
    instance->IncrementUse();
    m_known[ident] = instance;
}

TeskVarClass* TeskStateFile::Known(int32_t ident)
{
    auto it = m_known.find(ident);
    return it != m_known.end() ? it->second : nullptr;
}

void TeskStateFile::KnowExisting()
{
    // Instances without a number, inherited parts and instances nobody uses are passed over: none
    // of them can be the target of a saved reference. Called before reading, so that records with
    // a known number bind to the living instance.
    for (TeskVarClass* p = TeskVarClass::GetFirst(); p != nullptr; p = p->GetNextInstance())
        if (p->GetIdent() != 0 && !p->IsParentPart() && p->GetUseCount() > 0)
            Know(p->GetIdent(), p);
}

void TeskStateFile::Finish(bool ok)
{
    m_finished = true;
    // This comes before the uses are given back: the list holds bare pointers, and the entries of
    // m_known keep those instances alive.
    if (ok)
        for (TeskVarClass* p : m_constructed)
            p->ConstructorSet();
    m_constructed.clear();
    std::unordered_map<int32_t, TeskVarClass*> known;
    // The map is emptied before any count drops, since losing its last use may free an instance,
    // and m_known must not still name it then.
    known.swap(m_known);
    for (auto& entry : known)
        entry.second->DecrementUse();
}

bool TeskStateFile::GetHeader(uint16_t first, Header& header)
{
    uint16_t word = first;
    // The mark is followed by the constant's name and then by the word that would otherwise have
    // come first, so the checks below go on with that one.
    if (word == kConstantMark && !(GetString(header.constant) && GetWord(word)))
        return false;
    // A word of 100 or more carries the level: 101 is level 1, with the static flag and type
    // behind it. A smaller word is the type itself, and the level and flag keep their defaults.
    if (word >= kLevelBase)
    {
        uint16_t isStatic = 0;
        uint16_t type = 0;
        header.level = word - kLevelBase;
        if (header.level > TeskPrivate || !GetWord(isStatic) || isStatic > 1 || !GetWord(type))
            return false;
        header.isStatic = isStatic == 1;
        header.type = type;
    }
    else
        header.type = word;
    uint16_t state = 0;
    if (!GetWord(state) || !GetString(header.name))
        return false;
    // The constructed state is accepted in wide records only; an unknown state means the reader is
    // out of step with the file and stops it.
    bool known = state == TeskUndefined || state == TeskDefined || state == TeskNotANumber ||
                 (state == kConstructedState && IsWide());
    header.state = state;
    return known;
}

bool TeskStateFile::GetList(TeskVar*& list)
{
    return GetList(list, 0);
}

bool TeskStateFile::GetList(TeskVar*& list, int depth)
{
    // The list passed in is owned and gets replaced, so it must be null or deletable. After any
    // failure the caller holds null and has nothing to free.
    delete list;
    list = nullptr;
    if (depth > kMaxDepth)
        return false;
    TeskVar* last = nullptr;
    while (true)
    {
        uint16_t first = 0;
        if (!GetWord(first))
            break;
        if (first == 0)
            return true;
        TeskVar* var = nullptr;
        // The first word was consumed to look for the end of the list, so it is handed on to
        // GetVar.
        if (!GetVar(first, var, depth))
            break;
        // Variables are appended, not put in front: FitFields compares them with the declarations
        // in order, and array elements stand by their position.
        if (last == nullptr)
            list = var;
        else
            last->SetNextRaw(var);
        last = var;
    }
    delete list;
    list = nullptr;
    return false;
}

bool TeskStateFile::GetVar(uint16_t first, TeskVar*& var, int depth)
{
    Header header;
    if (!GetHeader(first, header))
        return false;
    TeskToken name(header.name, TeskString());
    bool ok = false;
    switch (header.type)
    {
    case TeskTypShort:
    case TeskTypInt:
    {
        int32_t value = 0;
        // The variable is made even if its value could not be read; the common check after the
        // switch then deletes it.
        ok = GetInt(value);
        var = TeskVar::Create(&name, TeskTypInt);
        var->SetValInt(value, header.constant.IsEmpty() ? nullptr : header.constant.CStr());
        break;
    }
    case TeskTypBoolean:
    {
        uint16_t value = 0;
        ok = GetWord(value);
        var = TeskVar::Create(&name, TeskTypBoolean);
        var->SetValInt(value != 0);
        break;
    }
    case TeskTypFloat:
    {
        float value = 0;
        ok = GetFloat(value);
        var = TeskVar::Create(&name, TeskTypFloat);
        var->SetValFloat(value);
        break;
    }
    case TeskTypString:
    {
        TeskString value;
        ok = GetString(value);
        var = TeskVar::Create(&name, TeskTypString);
        var->SetValString(value);
        break;
    }
    case TeskTypArrayPointer:
    {
        TeskTypResult type;
        // Nothing has been made yet at this point, so returning at once leaks nothing; the cases
        // below that return directly do so for the same reason.
        if (!GetType(type) || !type.Eq(TeskTypArrayPointer))
            return false;
        var = TeskVar::Create(&name, type);
        // Success does not mean there is a body: an array saved without one leaves the pointer
        // null, which is why it is tested before the kinds are compared.
        ok = GetBound(var, Context::Body, depth);
        // The nodes index and store through the variable by its type: its body has as many
        // dimensions, down to elements of one kind.
        if (ok && var->GetPointer() != nullptr)
            ok = type.SameKind(var->GetPointer()->GetTypeRef());
        break;
    }
    case TeskTypPointer:
    case TeskTypNullPointer:
    {
        TeskString className;
        if (!GetString(className))
            return false;
        TeskClass* pClass = className.IsEmpty() ? nullptr : TeskClass::Find(className);
        if (!className.IsEmpty() && pClass == nullptr)
            return false;
        int32_t ident = 0;
        if (!GetLong(ident))
            return false;
        var = new TeskVarPointer(&name, TeskTypResult(header.type, pClass));
        ok = GetBound(var, Context::Target, depth);
        // A target written around this point (a cycle), or an instance that exists now.
        if (ok && var->GetPointer() == nullptr && ident != 0)
        {
            // Array bodies are known by number in the same map, so the kind is checked before the
            // reference is bound. A number that nothing answers to fails the read.
            TeskVarClass* found = Known(ident);
            ok = found != nullptr && found->GetType() == TeskTypClass;
            if (ok)
                var->SetPointer(found);
        }
        break;
    }
    case TeskTypClass:
    case TeskTypIntrinsic:
    {
        TeskVarClass* instance = nullptr;
        // There is no holder: the instance is itself the variable. On failure GetInstance has
        // deleted it already, so returning directly is enough.
        if (!GetInstance(header, Context::Value, nullptr, instance, depth))
            return false;
        var = instance;
        ok = true;
        break;
    }
    default:
        return false;
    }
    if (!ok)
    {
        delete var;
        var = nullptr;
        return false;
    }
    // An instance does not take its state from here; a constructed one is noted by GetInstance and
    // marked in Finish. For other variables the constructed state counts as plainly defined.
    if (var->GetType() != TeskTypClass)
        var->SetDefinedState(header.state == kConstructedState ? TeskDefined : header.state);
    var->SetStatic(header.isStatic);
    var->SetPrivate(header.level);
    return true;
}

bool TeskStateFile::GetBound(TeskVar* holder, Context context, int depth)
{
    uint16_t first = 0;
    if (!GetWord(first))
        return false;
    // A holder with nothing in it is valid, so this is a success and its pointer stays null.
    if (first == 0)
        return true;
    Header header;
    if (!GetHeader(first, header))
        return false;
    bool body = context == Context::Body;
    // Only an array may be bound to a body, and only a reference to an instance; a mismatch would
    // leave the holder pointing to the wrong kind of object.
    if (body ? header.type != TeskTypArrayBody : header.type != TeskTypClass && header.type != TeskTypIntrinsic)
        return false;
    TeskVarClass* instance = nullptr;
    uint16_t end = 0;
    // The list holds this one variable.
    return GetInstance(header, context, holder, instance, depth) && GetWord(end) && end == 0;
}

bool TeskStateFile::GetInstance(const Header& header, Context context, TeskVar* holder, TeskVarClass*& instance,
                                int depth)
{
    TeskTypResult type;
    int32_t ident = 0;
    if (!GetType(type) || !GetLong(ident))
        return false;
    bool body = type.Eq(TeskTypArrayBody);
    TeskClass* pClass = type.GetClass();
    // A body record must have an array type; in every other context the type must be a class,
    // which the checks below then use without testing it again.
    if (context == Context::Body ? !body : body || pClass == nullptr)
        return false;
    // An instance held by value is of an intrinsic class; the inherited part of an instance is
    // of its class's parent.
    if (context == Context::Value && !pClass->IsIntrinsic())
        return false;
    if (context == Context::Parent &&
        (holder->GetClass() == nullptr || holder->GetClass()->GetParent() != pClass))
        return false;

    // Only targets and bodies can be reached from several places, so only they are looked up and
    // registered by number. Values and inherited parts belong to a single holder.
    bool shared = context == Context::Target || context == Context::Body;
    TeskVarClass* existing = shared && ident != 0 ? Known(ident) : nullptr;
    // A body met under its number holds elements of the type the record gives: the nodes that
    // reach them through the holder store and index by that type.
    if (existing != nullptr && (existing->GetType() != (body ? TeskTypArrayBody : TeskTypClass) ||
                                (body ? !SameType(existing->GetTypeRef(), type) : existing->GetClass() != pClass)))
        return false;

    TeskToken name(header.name, TeskString());
    TeskVarClass* fresh = nullptr;
    if (!body && !IsWide())
    {
        // The record holds no inherited fields: the instance makes them anew from its class.
        int placeholders = TeskShared().placeholders;
        // With the count at zero MakeEmpty works as outside a restore and builds the inherited
        // part. The count is put back right after, so that the fields read next are still
        // placeholders.
        TeskShared().placeholders = 0;
        fresh = TeskVarClass::MakeEmpty(&name, type);
        TeskShared().placeholders = placeholders;
    }
    else
        fresh = TeskVarClass::MakeEmpty(&name, type);
    // The holder is bound to the living instance at once; fresh then serves only to receive the
    // record's contents and is thrown away at the end.
    if (existing != nullptr)
        holder->SetPointer(existing);
    else
    {
        // Registered before its fields are read: when a field of A refers back to A, its record
        // finds A under its number and closes the cycle.
        if (shared && ident != 0)
        {
            fresh->SetIdent(ident);
            Know(ident, fresh);
        }
        if (shared)
            holder->SetPointer(fresh);
        else if (context == Context::Parent)
            static_cast<TeskVarClass*>(holder)->SetParentPart(fresh);
    }
    // From here on the fresh instance belongs to the holder, or is this function's to delete.
    bool owned = existing == nullptr && context != Context::Value;
    // A fresh instance with a holder goes when the callers delete that holder; deleting it here as
    // well would free it twice. A value, or a copy read past, has no other owner.
    auto fail = [&]() {
        if (!owned)
            delete fresh;
        return false;
    };

    TeskVar* fields = nullptr;
    // One level deeper for each instance or body, the count that GetList checks against kMaxDepth.
    // If it fails, it has already freed the fields.
    if (!GetList(fields, depth + 1))
        return fail();
    // A copy read only to be discarded (a cycle writes one without its fields) is not checked.
    bool fits = existing != nullptr || (body ? ElementsFit(fields, type.GetTypElem()) : FitFields(pClass, fields, fresh));
    if (!fits)
    {
        // The fields are attached to the instance only after the check, so until then they have to
        // be deleted separately.
        delete fields;
        return fail();
    }
    fresh->SetItemList(fields);
    if (!body && IsWide())
    {
        uint16_t first = 0;
        if (!GetWord(first))
            return fail();
        // Zero means that there is no inherited part. Otherwise one instance of the parent class
        // follows, itself with a place for its own parent, and a zero word ends it as in any list.
        if (first != 0)
        {
            Header parent;
            TeskVarClass* part = nullptr;
            uint16_t end = 0;
            if (!GetHeader(first, parent) || parent.type != TeskTypClass ||
                !GetInstance(parent, Context::Parent, fresh, part, depth + 1) || !GetWord(end) || end != 0)
                return fail();
        }
    }
    if (existing != nullptr)
    {
        // Read only to reach the records after it: the instance that exists keeps its fields.
        delete fresh;
        instance = existing;
        return true;
    }
    // Only an instance the reader holds is sure to live until the end of the read; one held
    // by value is deleted with its variable and never gets a destructor call.
    if (header.state == kConstructedState && IsWide() && shared && ident != 0)
        m_constructed.push_back(fresh);
    instance = fresh;
    return true;
}

bool TeskVar::RestoreState(FILE* file, TeskVar*& list)
{
    // Such a list carries no version word, so it is always read in the narrow layout and must have
    // been saved with that version.
    TeskStateFile f(file, TeskStateVersion104);
    Placeholders placeholders;
    f.KnowExisting();
    bool ok = f.GetList(list);
    f.Finish(ok);
    return ok;
}

// Frames ---------------------------------------------------------------------------------------

bool TeskStack::SaveState(TeskStateFile& file)
{
    // The chain is written from the bottom up, following the child links. A finished external
    // function's marker ends it like a null link, since the marker is no real frame.
    for (TeskStack* p = this; p != nullptr && p != DoneMarker(); p = p->m_next)
    {
        // The first word tells whether a second chain follows; that chain stands before the
        // frame's own values, and ReadChain reads it there. The nodes are not written: the restore
        // walk finds them again.
        if (p->m_next2 != nullptr)
        {
            if (!file.PutWord(2) || !p->m_next2->SaveState(file))
                return false;
        }
        else if (!file.PutWord(1))
            return false;
        if (!file.PutWord(p->m_bBlock ? 1 : 0) || !file.PutInt(p->m_state) || !file.PutWord(0) ||
            !file.PutInt(p->m_step) || !file.PutList(p->m_var) || !file.PutList(p->m_listVar))
            return false;
    }
    return file.PutWord(0);
}

bool TeskStack::RestoreState(TeskStack* parent, TeskStateFile& file, TeskStack*& frame)
{
    return ReadChain(parent, false, file, frame);
}

bool TeskStack::ReadChain(TeskStack* owner, bool second, TeskStateFile& file, TeskStack*& first)
{
    first = nullptr;
    TeskStack* previous = nullptr;
    while (true)
    {
        uint16_t kind = 0;
        if (!file.GetWord(kind))
            return false;
        if (kind == 0)
            return true;
        if (kind != 1 && kind != 2)
            return false;
        TeskStack* p = nullptr;
        // Each frame after the first becomes the child of the one before. The first goes below the
        // owner, or opens a new block when there is no owner.
        if (previous != nullptr)
            p = previous->AddStack();
        else if (owner == nullptr)
            p = FirstStack();
        else
            p = second ? owner->AddStack2() : owner->AddStack();
        // A chain longer than a block: not a state this library wrote.
        if (p->IsSpare())
            return false;
        // Set before the rest of the frame is read, so that after a failure the caller can still
        // reach the frames made so far and free them.
        if (first == nullptr)
            first = p;
        previous = p;
        TeskStack* secondChain = nullptr;
        // The second chain takes its frames now, before this frame's child exists, so in the block
        // they come ahead of the child.
        if (kind == 2 && !ReadChain(p, true, file, secondChain))
            return false;
        uint16_t block = 0;
        uint16_t reserved = 0;
        int32_t state = 0;
        int32_t step = 0;
        if (!file.GetWord(block) || block > 1 || !file.GetInt(state) || !file.GetWord(reserved) || !file.GetInt(step))
            return false;
        p->m_bBlock = block == 1;
        // SetState also takes one step off the run's timer. Its answer is ignored, as nothing runs
        // here, and Reset sets the timer again at the next run step.
        p->SetState(state);
        p->m_step = step;
        TeskVar* result = nullptr;
        TeskVar* vars = nullptr;
        if (!file.GetList(result))
            return false;
        p->SetVar(result);
        if (!file.GetList(vars))
            return false;
        // Set directly: the frame was just taken and has no variables of its own to free. From
        // here on it owns the list.
        p->m_listVar = vars;
    }
}

// Programs -------------------------------------------------------------------------------------

bool TeskProgram::SaveState(FILE* file)
{
    return SaveState(file, GetVersion());
}

bool TeskProgram::SaveState(FILE* file, int version)
{
    TeskStateFile f(file, version);
    // The version is a plain word, the same in both layouts, so the reader can fetch it before it
    // knows which layout follows.
    if (!f.PutWord(version))
        return false;
    // A program that is not running saves only this zero; restoring it succeeds and leaves the
    // program stopped.
    if (m_stack == nullptr || m_entry == nullptr)
        return f.PutWord(0);
    return f.PutWord(1) && f.PutString(m_entry->GetName()) && m_stack->SaveState(f);
}

bool TeskProgram::RestoreState(FILE* file)
{
    // The current run ends before anything is read, so a failed restore leaves the program stopped
    // and not in its earlier state.
    Stop();
    TeskRunState& run = TeskShared().run;
    // Kept so that the restore does not change the run's error: the walk below may set one, and
    // this value is put back whether it succeeds or not.
    int error = run.error;
    TeskStateFile f(file, TeskStateVersion104);
    uint16_t version = 0;
    uint16_t running = 0;
    if (!f.GetWord(version) || (version != TeskStateVersion104 && version != TeskStateVersion) ||
        !f.GetWord(running) || running > 1)
        return false;
    f.SetVersion(version);
    if (running == 0)
        return true;
    TeskString name;
    // Start looks up the entry function and prepares the program as for a new run; an entry that
    // no longer exists ends the restore here.
    if (!f.GetString(name) || !Start(name))
        return false;
    // The stack made by Start is not wanted, as the frames come from the file. Null here also
    // means, further down, that no restored stack has been adopted yet.
    m_stack->Delete();
    m_stack = nullptr;

    TeskStack* bottom = nullptr;
    bool ok = false;
    {
        Placeholders placeholders;
        f.KnowExisting();
        // A running program has at least one frame, so an empty chain is refused although it reads
        // without error.
        ok = TeskStack::RestoreState(nullptr, f, bottom) && bottom != nullptr;
        if (ok)
        {
            // The frames take their nodes again; a frame that fits no node fails the restore.
            m_stack = bottom;
            // The file does not say which program a frame runs, so the bottom frame gets it here,
            // before the walk down the tree starts from it.
            bottom->SetBotCall(this);
            run.restoreFailed = false;
            m_entry->RestoreState(nullptr, m_stack, m_thisVar);
            // Two checks are needed: the walk reports a frame that does not fit its node, and
            // AllRestored finds frames that the walk never came to.
            ok = !run.restoreFailed && m_stack->AllRestored();
        }
        f.Finish(ok);
    }
    run.error = error;
    if (!ok)
    {
        // If reading failed, m_stack is still null and bottom is the only way to the frames. Once
        // m_stack has taken them over, they are left to Stop, and freeing them here would do it
        // twice.
        if (m_stack == nullptr && bottom != nullptr)
            bottom->Delete();
        Stop();
        return false;
    }
    return true;
}

// Static fields --------------------------------------------------------------------------------

bool TeskClass::SaveStaticState(FILE* file)
{
    return SaveStaticState(file, TeskProgram::GetVersion());
}

bool TeskClass::SaveStaticState(FILE* file, int version)
{
    TeskStateFile f(file, version);
    // The first word tells the layout, in place of the version word that a program's state starts
    // with.
    if (!f.PutWord(f.IsWide() ? TeskStaticMagic105 : TeskStaticMagic104))
        return false;
    for (TeskClass* c = GetFirst(); c != nullptr; c = c->m_exNext)
    {
        // Each class is a 1, its name and its static fields; each field again starts with a 1. A
        // zero ends the fields, and another one ends the classes.
        if (!f.PutWord(1) || !f.PutString(c->m_name))
            return false;
        for (TeskVar* field = c->m_fields; field != nullptr; field = field->GetNext())
            if (field->IsStatic() && !(f.PutWord(1) && f.PutString(field->GetName()) && f.PutSingle(field)))
                return false;
        if (!f.PutWord(0))
            return false;
    }
    return f.PutWord(0);
}

bool TeskClass::RestoreStaticState(FILE* file)
{
    TeskStateFile f(file, TeskStateVersion104);
    uint16_t magic = 0;
    if (!f.GetWord(magic) || (magic != TeskStaticMagic104 && magic != TeskStaticMagic105))
        return false;
    // The magic was read as a plain word; strings, integers and instances depend on the layout, so
    // it must be set before the first name is read.
    f.SetVersion(magic == TeskStaticMagic105 ? TeskStateVersion : TeskStateVersion104);
    Placeholders placeholders;
    f.KnowExisting();
    while (true)
    {
        uint16_t more = 0;
        // Fields are copied as they are read, so a failure further on leaves those already copied
        // with their restored values.
        if (!f.GetWord(more) || more > 1)
            return false;
        if (more == 0)
        {
            f.Finish(true);
            return true;
        }
        TeskString className;
        if (!f.GetString(className))
            return false;
        // A class that no longer exists is read past.
        TeskClass* pClass = Find(className);
        while (true)
        {
            uint16_t field = 0;
            if (!f.GetWord(field) || field > 1)
                return false;
            if (field == 0)
                break;
            TeskString fieldName;
            TeskVar* list = nullptr;
            // The field was written as a list of one variable, so GetList takes its closing zero
            // too. It is read even when the class is gone, to reach the next record.
            if (!f.GetString(fieldName) || !f.GetList(list))
                return false;
            TeskVar* decl = pClass != nullptr ? pClass->GetItem(fieldName) : nullptr;
            // A field that changed its kind since keeps its value. The field keeps its declared
            // name whatever name the value carries: a renamed field is one no program finds.
            if (decl != nullptr && list != nullptr && decl->IsStatic() && DeclFits(list, decl))
                decl->Copy(list, false);
            // The class keeps its own variable and only takes over the value, so the one read from
            // the file is freed whether it was used or not.
            delete list;
        }
    }
}
