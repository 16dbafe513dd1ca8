// The saved running state: the bytes of the version 104 records, what version 105 keeps that
// 104 cannot, the static fields, damaged files and a mutation fuzzer over saved files.
#include "tesk_host.h"
#include "tesk_programs.h"
#include "tesk_reload.h"

#include "Tesk/TeskClass.h"
#include "Tesk/TeskState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// Tokens are separated by white space and each one becomes a single byte, so "64 00" gives two
// bytes but "6400" only one. std::stoul throws on a token that does not begin as a hexadecimal
// number.
Bytes Hex(const std::string& text)
{
    Bytes bytes;
    std::istringstream in(text);
    std::string byte;
    while (in >> byte)
        bytes.push_back(static_cast<unsigned char>(std::stoul(byte, nullptr, 16)));
    return bytes;
}

// A space follows every byte, the last one too. Expected texts therefore go through Hex and back
// through here before a comparison, or carry that final space themselves.
std::string HexOf(const Bytes& bytes)
{
    std::string text;
    // Two digits, the space and the terminating zero fill the four characters exactly.
    char buffer[4];
    for (unsigned char b : bytes)
    {
        std::snprintf(buffer, sizeof(buffer), "%02X ", b);
        text += buffer;
    }
    return text;
}

// The bytes a writer puts into a file.
Bytes Written(const std::function<bool(FILE*)>& write)
{
    FILE* file = std::tmpfile();
    EXPECT_TRUE(write(file));
    // The position after writing is taken as the size, so a writer has to leave the file
    // positioned at its end.
    long size = std::ftell(file);
    std::rewind(file);
    Bytes bytes(static_cast<size_t>(size));
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
    return bytes;
}

// A file holding the bytes, at its start; the caller closes it.
FILE* FileOf(const Bytes& bytes)
{
    FILE* file = std::tmpfile();
    // An empty vector may return null from data(), and the fuzzer does pass an empty file, so
    // nothing is written then.
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Besides going back to the first byte, the rewind is what C requires between writing to a
    // stream and reading from it.
    std::rewind(file);
    return file;
}

// PutSingle writes this variable without any others that may be linked to it, together with
// whatever ends a list.
Bytes Record(TeskVar* var, int version)
{
    return Written([&](FILE* file) {
        TeskStateFile f(file, version);
        return f.PutSingle(var);
    });
}

class TeskState : public ::testing::Test
{
protected:
    TeskTestHost host;
};
} // namespace

// The records of version 104 --------------------------------------------------------------------

TEST_F(TeskState, VariableRecordsOfVersion104AreTheBytesOfTheFormat)
{
    // The class has to exist before the reference "r" below can be created with it.
    TeskClass* pClass = new TeskClass("P", nullptr, false);
    pClass->AddItem("v", TeskTypResult(TeskTypInt), TeskPublic);

    std::unique_ptr<TeskVar> negative(TeskVar::Create("a", TeskTypInt, nullptr));
    negative->SetValInt(-5);
    std::unique_ptr<TeskVar> constant(TeskVar::Create("e", TeskTypInt, nullptr));
    // The second argument attaches the name of a constant to the number, and the record has to
    // keep both.
    constant->SetValInt(6000, "TeskErrZeroDiv");
    std::unique_ptr<TeskVar> real(TeskVar::Create("f", TeskTypFloat, nullptr));
    real->SetValFloat(2.5f);
    std::unique_ptr<TeskVar> truth(TeskVar::Create("t", TeskTypBoolean, nullptr));
    truth->SetValInt(1);
    std::unique_ptr<TeskVar> text(TeskVar::Create("s", TeskTypString, nullptr));
    text->SetValString("hi");
    std::unique_ptr<TeskVar> undefined(TeskVar::Create("u", TeskTypInt, nullptr));
    std::unique_ptr<TeskVar> nan(TeskVar::Create("n", TeskTypInt, nullptr));
    // Only the state is set and no value is given, which separates this case from the undefined
    // variable above.
    nan->SetInit(TeskNotANumber);
    std::unique_ptr<TeskVar> field(TeskVar::Create("k", TeskTypInt, nullptr));
    field->SetValInt(1);
    field->SetStatic(true);
    field->SetPrivate(TeskProtected);
    std::unique_ptr<TeskVar> array(TeskVar::Create("b", TeskTypResult(TeskTypArrayPointer, TeskTypResult(TeskTypInt))));
    array->GetItem(0, true)->SetValInt(7);
    // A fixed identity replaces the one given at creation; otherwise the expected bytes would
    // depend on how many instances were made earlier. The reference below can use the same number
    // because each variable is written to a file of its own.
    array->GetPointer()->SetIdent(12345);
    std::unique_ptr<TeskVar> reference(TeskVar::Create("r", pClass));
    reference->GetPointer()->SetIdent(12345);
    reference->GetItem("v")->SetValInt(1);

    struct Case
    {
        const char* name; // the kind of record
        TeskVar* var;     // the variable written alone in a list
        const char* hex;  // its bytes
    };
    // The pointers are borrowed from the unique_ptrs above, which outlive the loop. Where a hex
    // text is split over several literals, each piece but the last ends in a space; without it the
    // last byte of one piece and the first of the next would merge into one token and a byte would
    // be lost.
    const Case cases[] = {
        {"NegativeInteger", negative.get(), "64 00 00 00 04 00 01 00 01 00 61 FB FF 00 00"},
        {"NamedConstant", constant.get(),
         "C8 00 0E 00 54 65 73 6B 45 72 72 5A 65 72 6F 44 69 76 64 00 00 00 04 00 01 00 01 00 65 70 17 00 00"},
        {"Float", real.get(), "64 00 00 00 06 00 01 00 01 00 66 00 00 20 40 00 00"},
        {"Boolean", truth.get(), "64 00 00 00 08 00 01 00 01 00 74 01 00 00 00"},
        {"String", text.get(), "64 00 00 00 09 00 01 00 01 00 73 02 00 68 69 00 00"},
        {"Undefined", undefined.get(), "64 00 00 00 04 00 00 00 01 00 75 00 00 00 00"},
        {"NotANumber", nan.get(), "64 00 00 00 04 00 E7 03 01 00 6E 00 00 00 00"},
        {"ProtectedStatic", field.get(), "66 00 01 00 04 00 01 00 01 00 6B 01 00 00 00"},
        {"ArrayWithItsBody", array.get(),
         "64 00 00 00 0A 00 01 00 01 00 62 0A 00 FF FF 04 00 "
         "64 00 00 00 0B 00 00 00 01 00 62 0B 00 FF FF 04 00 39 30 00 00 "
         "64 00 00 00 04 00 01 00 00 00 07 00 00 00 00 00 00 00"},
        {"ReferenceWithItsInstance", reference.get(),
         "64 00 00 00 0C 00 01 00 01 00 72 01 00 50 39 30 00 00 "
         "64 00 00 00 0F 00 01 00 01 00 72 0F 00 01 00 50 39 30 00 00 "
         "64 00 00 00 04 00 01 00 01 00 76 01 00 00 00 00 00 00 00"},
    };
    // Both sides are compared as text, so a failure shows the differing bytes in readable form
    // next to the name of the case.
    for (const Case& c : cases)
        EXPECT_EQ(HexOf(Record(c.var, TeskStateVersion104)), HexOf(Hex(c.hex))) << c.name;
}

TEST_F(TeskState, ProgramRecordsOfVersion104)
{
    TeskProgram program;
    TeskStringArray externs;
    ASSERT_TRUE(program.Compile("extern void main() {}", externs));
    // The lambda refers to the program and reads its state when called, so the same one serves
    // before and after Start.
    auto save = [&](FILE* file) { return program.SaveState(file, TeskStateVersion104); };
    EXPECT_EQ(HexOf(Written(save)), "68 00 00 00 ");
    ASSERT_TRUE(program.Start("main"));
    // The bottom frame of a program not yet run: a scope, state and step 0, no variables.
    EXPECT_EQ(HexOf(Written(save)), HexOf(Hex("68 00 01 00 04 00 6D 61 69 6E 01 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00")));
    // Twelve characters are the first four bytes at three characters each. Without a version
    // argument SaveState writes the current format, so only the head of the record is compared.
    EXPECT_EQ(HexOf(Written([&](FILE* file) { return program.SaveState(file); })).substr(0, 12), "69 00 01 00 ");
    EXPECT_EQ(TeskProgram::GetVersion(), TeskStateVersion);
}

TEST_F(TeskState, StaticFieldRecordsOfVersion104)
{
    // Creating the class is enough to register it: SaveStaticState below writes it without being
    // handed the pointer. The test does not delete it.
    TeskClass* pClass = new TeskClass("P", nullptr, false);
    TeskVar* n = TeskVar::Create("n", TeskTypInt, nullptr);
    n->SetStatic(true);
    pClass->AddItem(n);
    // The value is set after AddItem and still reaches the record, so the class holds this very
    // variable and not a copy.
    n->SetValInt(5);
    // A field that is not static must leave no trace in the record.
    pClass->AddItem("other", TeskTypResult(TeskTypInt), TeskPublic);
    // The newest class first: P, then the host's point.
    EXPECT_EQ(HexOf(Written([](FILE* file) { return TeskClass::SaveStaticState(file, TeskStateVersion104); })),
              HexOf(Hex("D0 00 01 00 01 00 50 01 00 01 00 6E 64 00 01 00 04 00 01 00 01 00 6E 05 00 00 00 00 00 "
                        "01 00 05 00 70 6F 69 6E 74 00 00 00 00")));
}

// What each version keeps ------------------------------------------------------------------------

namespace
{
// Runs the text to its first suspension, saves it in the version, restores it into a freshly
// compiled program and runs that to its end: the output of the whole run.
std::string ThroughAFile(const std::string& source, int version)
{
    // The output is shared by all runs under one host, and a test calls this function several
    // times, so each run starts by emptying it.
    TeskTestHost::Output().clear();
    std::unique_ptr<TeskProgram> program(new TeskProgram());
    TeskStringArray externs;
    EXPECT_TRUE(program->Compile(source.c_str(), externs)) << program->GetError();
    EXPECT_TRUE(program->Start("main"));
    EXPECT_FALSE(program->Run());
    // The pointer is handed over because the suspended program is replaced by a newly compiled
    // one; from here on it refers to the restored program.
    SaveAndRestore(program, source, version);
    // The limit keeps a wrongly restored program that never ends from hanging the test. Output
    // printed before the suspension stays in the buffer, so the result covers both halves of the
    // run.
    for (int steps = 0; steps < 100000 && !program->Run(); ++steps)
    {
    }
    EXPECT_EQ(program->GetError(), 0);
    return TeskTestHost::Output();
}

// One statement, at index 35000, is a wait and the others increment x. A count of 40000 therefore
// gives 39999 increments, with the wait beyond 32767, the largest number a signed 16-bit word
// holds. A count of 35000 or less contains no wait.
std::string Statements(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += i == 35000 ? "waitn(1); " : "x++; ";
    return text;
}
} // namespace

TEST_F(TeskState, Version105KeepsWhatVersion104Cannot)
{
    struct Case
    {
        const char* name;   // what the record must keep
        std::string source; // suspended at its first waitn
        const char* in105;  // output through a file of version 105
        const char* in104;  // and of version 104
    };
    // 70000 characters are more than the 65535 that a 16-bit length can express.
    std::string longText = "\"" + std::string(70000, 'x') + "\"";
    // Where the two outputs differ, the version 104 column fixes the exact loss. 65536 keeps only
    // its low 16 bits and becomes 0, while -5 still fits. The long string is cut to 65535
    // characters, and the variable "after" shows that reading goes on at the right place behind
    // it. The inherited field x falls back to its initial 1, while y, declared in B itself, keeps
    // 4. With two references to one instance, a write through b must be seen through a, so both
    // versions have to restore one shared object.
    const Case cases[] = {
        {"IntegersBeyondSixteenBits", Main("int big = 65536; int small = -5; waitn(1); print(big); print(small);"),
         "65536\n-5\n", "0\n-5\n"},
        {"StringsOfAnyLength",
         Main("string s = " + longText + "; int after = 3; waitn(1); print(strlen(s)); print(after);"), "70000\n3\n",
         "65535\n3\n"},
        {"InheritedFields",
         "public class A { int x = 1; } public class B extends A { int y = 2; }"
         "extern void main() { B b = new B(); b.x = 3; b.y = 4; waitn(1); print(b.x); print(b.y); }",
         "3\n4\n", "1\n4\n"},
        {"OneInstanceForTwoReferences",
         "public class P { int v; } extern void main() { P a = new P(); P b = a; waitn(1); b.v = 9; print(a.v); }", "9\n",
         "9\n"},
        {"AStringOf1023Characters",
         Main("string s = \"" + std::string(1023, 'y') + "\"; waitn(1); print(strlen(s)); print(strright(s, 2));"),
         "1023\nyy\n", "1023\nyy\n"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ThroughAFile(c.source, TeskStateVersion), c.in105) << c.name;
        EXPECT_EQ(ThroughAFile(c.source, TeskStateVersion104), c.in104) << c.name;
    }
    // A statement list suspended past its 32767th statement resumes there.
    EXPECT_EQ(ThroughAFile(Main("int x = 0; " + Statements(40000) + "print(x);"), TeskStateVersion), "39999\n");
}

namespace
{
std::vector<int> g_echoed; // the arguments "echo" was called with

// Asks to be called again twice, and records its argument at every call.
bool RunEcho(TeskVar* args, TeskVar* result, int&, void*)
{
    g_echoed.push_back(args->GetValInt());
    // The countdown lives in the result variable and not in the host, so it has to survive saving.
    // The first call finds it undefined and sets 2; the three calls then leave 1, 0 and -1, and
    // only the last returns true.
    if (result->GetInit() == TeskUndefined)
        result->SetValInt(2);
    result->SetValInt(result->GetValInt() - 1);
    return result->GetValInt() < 0;
}

TeskTypResult CheckEcho(TeskVar*& args, void*)
{
    // A call without arguments passes a null list, so that is tested before the type is read. An
    // error code in place of a type rejects the call.
    return args != nullptr && args->GetType() == TeskTypInt ? TeskTypResult(TeskTypInt) : TeskTypResult(TeskErrBadParam);
}
} // namespace

TEST_F(TeskState, AHostFunctionWaitingWhenSavedIsCalledAgainWithItsArguments)
{
    g_echoed.clear();
    TeskProgram::AddFunction("echo", &RunEcho, &CheckEcho);
    std::string source = Main("int a = 7; echo(a * 6); print(\"done\");");
    std::unique_ptr<TeskProgram> program(new TeskProgram());
    TeskStringArray externs;
    ASSERT_TRUE(program->Compile(source.c_str(), externs));
    ASSERT_TRUE(program->Start("main"));
    EXPECT_FALSE(program->Run());
    // One of the three calls has been made by now. The restored program makes the second, which
    // still asks to be called again, and then the third, which lets the run go on to the print.
    SaveAndRestore(program, source);
    EXPECT_FALSE(program->Run());
    EXPECT_TRUE(program->Run());
    // The vector belongs to the host and so collects calls from both programs. The argument 7 * 6
    // must be 42 in each of them, also after the reload.
    EXPECT_EQ(g_echoed, std::vector<int>({42, 42, 42}));
    EXPECT_EQ(TeskTestHost::Output(), "done\n");
}

TEST_F(TeskState, ReadIdentitiesKeepTheCounterAboveThem)
{
    TeskClass* pClass = new TeskClass("P", nullptr, false);
    std::unique_ptr<TeskVar> reference(TeskVar::Create("r", pClass));
    reference->GetPointer()->SetIdent(3000000);
    Bytes bytes = Written([&](FILE* file) { return SaveVar(file, reference.get()); });
    // The original is destroyed before reading, so the identity checked below can come only from
    // the file.
    reference.reset();
    FILE* file = FileOf(bytes);
    TeskVar* list = nullptr;
    ASSERT_TRUE(TeskVar::RestoreState(file, list));
    std::fclose(file);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetPointer()->GetIdent(), 3000000);
    // If the counter stayed below an identity that was read, a later instance could be given the
    // same number, and the two would be taken for one when a saved state is read.
    EXPECT_GT(TeskVar::NextUniqNum(), 3000000);
    // The restored list belongs to the caller.
    delete list;
}

TEST_F(TeskState, StaticFieldsComeBackAndWhatNoLongerExistsIsReadPast)
{
    TeskProgram program;
    TeskStringArray externs;
    ASSERT_TRUE(program.Compile("public class S { static int n = 5; static string t = \"a\"; }"
                                "public class Gone { static int g = 1; } extern void main() {}",
                                externs));
    // 8 differs from the initial 5 in the text, so finding 8 after the second compile proves that
    // it came from the file.
    TeskClass::Find("S")->GetItem("n")->SetValInt(8);
    Bytes saved = Written([](FILE* file) { return TeskClass::SaveStaticState(file); });
    // The text changed: one class went, a field changed its kind.
    ASSERT_TRUE(program.Compile("public class S { static int n = 5; static int t = 2; } extern void main() {}", externs));
    FILE* file = FileOf(saved);
    // A class that is gone and a field whose kind has changed are no errors: their bytes are
    // consumed and the rest is still applied.
    EXPECT_TRUE(TeskClass::RestoreStaticState(file));
    std::fclose(file);
    EXPECT_EQ(TeskClass::Find("S")->GetItem("n")->GetValInt(), 8);
    // The file holds a string for "t", which is now an integer, so the field keeps the 2 from its
    // own initialiser.
    EXPECT_EQ(TeskClass::Find("S")->GetItem("t")->GetValInt(), 2);
    // The value of "n" carries another name: the field takes the value and keeps its own name
    const Bytes nameOfN = { 0x01, 0x00, 0x00, 0x00, 'n' };  // a name of version 105: its length in 32 bits
    // The name occurs twice: first as the key by which the field is looked up, then inside the
    // record of its value. The second search starts one byte further on to find the latter.
    auto field = std::search(saved.begin(), saved.end(), nameOfN.begin(), nameOfN.end());
    ASSERT_NE(field, saved.end());
    auto value = std::search(field + 1, saved.end(), nameOfN.begin(), nameOfN.end());
    ASSERT_NE(value, saved.end());
    // Index 4 is the letter behind the four bytes of the length. Only the inner name changes, so
    // the key still leads to "n".
    value[4] = 'm';
    // Back to 5, so that the 8 expected below must again come from the file.
    TeskClass::Find("S")->GetItem("n")->SetValInt(5);
    file = FileOf(saved);
    EXPECT_TRUE(TeskClass::RestoreStaticState(file));
    std::fclose(file);
    ASSERT_NE(TeskClass::Find("S")->GetItem("n"), nullptr) << "the field is found by its name";
    EXPECT_EQ(TeskClass::Find("S")->GetItem("n")->GetValInt(), 8);
    EXPECT_EQ(TeskClass::Find("S")->GetItem("m"), nullptr);
    // A class the registry never knew.
    FILE* unknown = FileOf(Hex("D0 00 01 00 04 00 4E 6F 6E 65 01 00 01 00 78 64 00 00 00 04 00 01 00 01 00 78 05 00 00 00 "
                               "00 00 00 00"));
    EXPECT_TRUE(TeskClass::RestoreStaticState(unknown));
    std::fclose(unknown);
}

// Damaged files ------------------------------------------------------------------------------

namespace
{
// The bytes of a version 104 program record of "main" whose bottom frame holds the variables.
Bytes ProgramWith(const std::string& variables)
{
    // The argument is hex text and not bytes. The spaces around it keep its first and last tokens
    // apart from the fixed parts, so callers need none of their own.
    return Hex("68 00 01 00 04 00 6D 61 69 6E 01 00 01 00 00 00 00 00 00 00 00 00 " + variables + " 00 00");
}

// A list nested as deep as the given count: each level a reference "next" whose instance
// holds the next level; the last one refers to nothing.
Bytes DeepNesting(int levels)
{
    // The nesting is written out flat in a loop, so making a deep file costs no recursion here;
    // only the reader has to deal with the depth.
    Bytes bytes = Hex("68 00 01 00 04 00 6D 61 69 6E 01 00 01 00 00 00 00 00 00 00 00 00");
    const char* next = "64 00 00 00 0C 00 01 00 04 00 6E 65 78 74 01 00 4E 00 00 00 00 ";
    Bytes open = Hex(std::string(next) + "64 00 00 00 0F 00 01 00 00 00 0F 00 01 00 4E 00 00 00 00");
    for (int i = 0; i < levels; ++i)
        bytes.insert(bytes.end(), open.begin(), open.end());
    Bytes last = Hex(std::string(next) + "00 00");
    bytes.insert(bytes.end(), last.begin(), last.end());
    // Each level opens two records, the reference and its instance, so two zero words per level
    // close them, with three more at the tail. For 100 levels that makes 203 words of two bytes.
    for (int i = 0; i < 2 * levels + 3; ++i)
    {
        bytes.push_back(0);
        bytes.push_back(0);
    }
    return bytes;
}
} // namespace

TEST_F(TeskState, ADamagedFileIsRefusedAndLeavesTheProgramNotRunning)
{
    TeskClass* node = new TeskClass("N", nullptr, false);
    // The field refers to its own class, so it can be added only once the class exists. That is
    // what lets DeepNesting chain one instance inside another.
    node->AddItem("next", TeskTypResult(TeskTypPointer, node), TeskPublic);
    struct Case
    {
        const char* name; // the damage
        Bytes bytes;      // the file
    };
    std::string frames;
    for (int i = 0; i < 1001; ++i)
        frames += "01 00 00 00 00 00 00 00 00 00 00 00 00 00 ";
    const Case cases[] = {
        {"AnUnknownVersion", Hex("67 00 00 00")},
        {"ARunningWordOfTwo", Hex("68 00 02 00")},
        {"AnEntryFunctionThatDoesNotExist", Hex("68 00 01 00 04 00 6D 61 69 78 01 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00")},
        {"TheEndCutOff", Hex("68 00 01 00 04 00 6D 61 69 6E 01 00 01 00")},
        {"AFrameOfAnUnknownKind", Hex("68 00 01 00 04 00 6D 61 69 6E 03 00")},
        {"ABlockFlagOfThree", Hex("68 00 01 00 04 00 6D 61 69 6E 01 00 03 00 00 00 00 00 00 00 00 00 00 00 00 00")},
        {"AnUnknownTypeId", ProgramWith("64 00 00 00 0E 00 01 00 01 00 61 00 00 00 00")},
        {"AnUnknownDefinedState", ProgramWith("64 00 00 00 04 00 05 00 01 00 61 00 00 00 00")},
        {"AProtectionLevelOfFour", ProgramWith("68 00 00 00 04 00 01 00 01 00 61 00 00 00 00")},
        {"AStringLongerThanTheFile", ProgramWith("64 00 00 00 09 00 01 00 01 00 61 FF FF 41 41")},
        {"AnUnknownClass", ProgramWith("64 00 00 00 0C 00 01 00 01 00 72 01 00 5A 00 00 00 00 00 00 00 00")},
        {"AReferenceToAnInteger", ProgramWith("64 00 00 00 0C 00 01 00 01 00 72 01 00 4E 00 00 00 00 "
                                              "64 00 00 00 04 00 01 00 01 00 76 01 00 00 00 00 00")},
        {"AnInstanceWithAFieldOfAnotherKind", ProgramWith("64 00 00 00 0C 00 01 00 01 00 72 01 00 4E 00 00 00 00 "
                                                          "64 00 00 00 0F 00 01 00 01 00 72 0F 00 01 00 4E 00 00 00 00 "
                                                          "64 00 00 00 04 00 01 00 04 00 6E 65 78 74 01 00 00 00 00 00 00 00")},
        {"AnInstanceHeldByValueOfAClassThatIsNotIntrinsic",
         ProgramWith("64 00 00 00 0F 00 01 00 01 00 72 0F 00 01 00 4E 00 00 00 00 00 00 00 00")},
        {"AnArrayNestedBeyondItsDimensions", ProgramWith("64 00 00 00 0A 00 01 00 01 00 62" +
                                                         [] {
                                                             // The lambda is called on the spot, because the
                                                             // repeated part has to be built inside an
                                                             // initialiser.
                                                             std::string t;
                                                             for (int i = 0; i < 120; ++i)
                                                                 t += " 0A 00 FF FF";
                                                             return t + " 04 00 00 00 00 00";
                                                         }())},
        {"MoreFramesThanABlockHolds", Hex("68 00 01 00 04 00 6D 61 69 6E " + frames + "00 00")},
        {"ListsNestedTooDeep", DeepNesting(1100)},
    };
    for (const Case& c : cases)
    {
        TeskProgram program;
        TeskStringArray externs;
        // The program is compiled but not started, and each case gets a new one, so one refusal
        // cannot influence the next.
        ASSERT_TRUE(program.Compile("extern void main() { int a; waitn(1); }", externs));
        FILE* file = FileOf(c.bytes);
        EXPECT_FALSE(program.RestoreState(file)) << c.name;
        std::fclose(file);
        // Run returning true together with TeskErrNoRun shows that no half-restored stack was left
        // behind to continue.
        EXPECT_TRUE(program.Run()) << c.name;
        EXPECT_EQ(program.GetError(), TeskErrNoRun) << c.name;
    }
    // Nesting within the limit is read.
    TeskProgram program;
    TeskStringArray externs;
    ASSERT_TRUE(program.Compile("extern void main() { N r; waitn(1); }", externs));
    // The same builder with 100 levels instead of 1100 is accepted, which shows that the deep file
    // is refused for its depth and not for the form of its records.
    FILE* file = FileOf(DeepNesting(100));
    EXPECT_TRUE(program.RestoreState(file));
    std::fclose(file);
}

namespace
{
// Programs whose saved states hold every kind of record: classes with parents, a cycle, arrays,
// strings, intrinsic instances, a try waiting in "finally", host functions waiting.
const char* const kFuzzedPrograms[] = {
    "public class A { int x = 1; string s = \"t\"; } public class B extends A { B next; float f = 2; }"
    "extern void main() { B b = new B(); b.next = b; B c = new B(); c.next = b; int a[] = (1, 2, 3); point p(1, 2, 3);"
    "string s = \"abc\"; waitn(3); print(a[1]); }",
    "int f(int n) { try { return n; } finally { waitn(2); } } extern void main() { int r = f(4); print(r); }",
    "public class S { static int n = 3; synchronized void m() { waitn(2); } } extern void main() { S s = new S(); s.m(); }",
    "extern void main() { int i = 0; string t = \"a\"; if (i == 0) { print(i == 0 ? waitn(2) + i : 0); } }",
};
// Copies of each saved file with a few bits flipped; the file is also cut at every length.
constexpr int kFlippedCopies = 1500;
// A restored copy runs this many run steps.
constexpr int kRunSteps = 50;
} // namespace

TEST_F(TeskState, MutatedSavedFilesAreReadOrRefusedCleanlyAndWhatIsReadRuns)
{
    // The fixed seed makes the same mutants come back on every run with the same standard library,
    // so a failure can be repeated.
    std::mt19937 random(2026);
    int refused = 0;
    int read = 0;
    for (const char* source : kFuzzedPrograms)
        for (int version : {TeskStateVersion104, TeskStateVersion})
        {
            std::unique_ptr<TeskProgram> program(new TeskProgram());
            TeskStringArray externs;
            ASSERT_TRUE(program->Compile(source, externs)) << source;
            ASSERT_TRUE(program->Start("main"));
            ASSERT_FALSE(program->Run());
            Bytes saved = Written([&](FILE* file) {
                // Both records go into one file, the program first and the static fields after it;
                // they must be read back in this order.
                return program->SaveState(file, version) && TeskClass::SaveStaticState(file, version);
            });
            program->Stop();
            std::vector<Bytes> mutants;
            // The cut stays below the full size, so the complete file is not among these. The
            // first mutant is an empty file.
            for (size_t cut = 0; cut < saved.size(); ++cut)
                mutants.emplace_back(saved.begin(), saved.begin() + static_cast<long>(cut));
            std::uniform_int_distribution<size_t> at(0, saved.size() - 1);
            std::uniform_int_distribution<int> bit(0, 7);
            for (int i = 0; i < kFlippedCopies; ++i)
            {
                Bytes mutant = saved;
                // Copies get one, two or three flips in turn, 500 of each among 1500. Positions
                // are drawn independently, so two flips can hit the same bit and cancel out.
                for (int flips = 1 + i % 3; flips > 0; --flips)
                    mutant[at(random)] ^= static_cast<unsigned char>(1 << bit(random));
                mutants.push_back(mutant);
            }
            for (const Bytes& mutant : mutants)
            {
                FILE* file = FileOf(mutant);
                // The static fields are read only if the program record was accepted, because only
                // then does the file stand where they begin. Values that a mutant puts into static
                // fields stay there for the mutants after it.
                bool ok = program->RestoreState(file) && TeskClass::RestoreStaticState(file);
                std::fclose(file);
                if (ok)
                {
                    read++;
                    // Neither the output nor an error of the program is checked: a changed state
                    // may well stop with one. The limit of 50 steps covers programs that would now
                    // wait or loop for very long.
                    for (int step = 0; step < kRunSteps && !program->Run(); ++step)
                    {
                    }
                }
                else
                    refused++;
                // Stopping after both outcomes gives each mutant a program that is not running to
                // start from.
                program->Stop();
            }
        }
    // Both counts must be above zero; otherwise the mutants would have exercised only the refusing
    // or only the accepting path.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}
