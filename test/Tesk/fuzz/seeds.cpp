// Writes the seed corpora of the fuzz targets into the folder named on the command line:
// text/ holds the test programs and generated valid programs, one file each; restore/ the
// saved running states of the test programs at several of their suspensions.
#include "saved_state.h"
#include "tesk_host.h"
#include "tesk_generator.h"
#include "tesk_programs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Generated programs added to the behaviour table: enough to reach every node in many states.
constexpr unsigned kGeneratedPrograms = 60;
// The saved states of a program: at these suspensions of a run in step mode, where every node
// stops once.
constexpr int kSeedBudget = 0;
const int kSavedSuspensions[] = {1, 4, 16, 64};

struct IdiomSeed
{
    const char* name;   // what the seed reaches
    std::string source; // the text; NUL bytes separate the programs the run target runs side by side
};

// Short programs of what random bytes seldom build: instances held by value mixed with other
// kinds, locks, exceptions across calls and code shared between programs.
const IdiomSeed kIdiomSeeds[] = {
    {"point-plus-text", "extern void main() { point p = new point(1, 2, 3); print(p + \"x\"); print(\"x\" + p); }"},
    {"points-compared", "extern void main() { point p(1, 2, 3); point q = p; print(p == q); q.x = 2; print(p != q); }"},
    {"points-array", "extern void main() { point ps[]; ps[0] = new point(); ps[1] = ps[0]; ps[1].y = 4; print(ps);"
                     " print(ps[0] == ps[1]); print(ps + \"\"); }"},
    {"point-method", "extern void point::show() { print(x + y + z); } extern void main() { point p(1, 2, 3); }"},
    {"references-and-arrays",
     "public class A { int v; A next; void A() { v = 1; } } extern void main() { A a = new A(); A b = a; A c[];"
     " c[0] = a; c[1] = new A(); c[1].next = a; print(c); print(a == b); print(c[0] + \"x\"); b = null; a.next = a; }"},
    {"inheritance-and-statics",
     "public class A { static int n = 0; void A() { n++; } int f() { return 1; } }"
     " public class B extends A { int f() { return super.f() + 1; } }"
     " extern void main() { B b = new B(); A a = b; print(a.f()); print(A::n); print(b); }"},
    {"synchronized-caught",
     "public class S { synchronized void work(int n) { waitn(1); fail(n); } }"
     " extern void main() { S s = new S(); try { s.work(7); } catch (7) { print(\"caught\"); } s.work(0); }"},
    {"exceptions-through-calls",
     "int f(int n) { if (n == 0) throw 3; try { return f(n - 1); } finally { print(n); } }"
     " extern void main() { try { f(3); } catch (3) { print(\"three\"); } finally { print(\"end\"); } }"},
    {"programs-share-a-lock",
     std::string("public class Pump { synchronized void work(int n) { print(n); waitn(2); fail(n); } }"
                 " extern void main() {}") +
         '\0' + "extern void main() { Pump p = new Pump(); try { p.work(1); } catch (1) { print(\"one\"); } }" + '\0' +
         "extern void main() { Pump p = new Pump(); p.work(0); print(\"done\"); }"},
    {"programs-share-a-function",
     std::string("public int twice(int n) { waitn(1); return n * 2; } public class C { int v = twice(2); }"
                 " extern void main() {}") +
         '\0' + "extern void main() { print(twice(3)); C c = new C(); print(c.v); }"},
};

bool WriteSeed(const std::string& folder, const std::string& name, const std::string& bytes)
{
    std::ofstream file(folder + "/" + name, std::ios::binary);
    file << bytes;
    return static_cast<bool>(file);
}

// The states of one test program, each behind the byte that chooses the program.
int WriteSavedStates(const std::string& folder, size_t index)
{
    const TeskProgramCase& c = SavedStateCase(static_cast<uint8_t>(index));
    std::string source = WithoutMarks(c.source);
    int written = 0;
    for (int suspension : kSavedSuspensions)
    {
        TeskProgram program;
        TeskStringArray externs;
        if (!program.Compile(source.c_str(), externs) || externs.GetSize() == 0 || !program.Start(externs[0].CStr()))
            return written;
        TeskProgram::SetTimer(kSeedBudget);
        bool ended = false;
        for (int step = 0; step < suspension && !ended; ++step)
            ended = program.Run();
        if (ended)
            break;
        for (int version : {TeskStateVersion104, TeskStateVersion})
            written += WriteSeed(folder, std::string("state-") + c.name + "-" + std::to_string(suspension) + "-" +
                                             std::to_string(version),
                                 std::string(1, static_cast<char>(index)) + SaveToMemory(program, version));
    }
    return written;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: tesk_fuzz_seeds FOLDER\n");
        return 2;
    }
    std::string folder = std::string(argv[1]) + "/text";
    std::string states = std::string(argv[1]) + "/restore";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(states);
    int written = 0;
    for (const TeskProgramCase& c : TeskProgramCases())
        written += WriteSeed(folder, std::string("case-") + c.name, WithoutMarks(c.source));
    for (const IdiomSeed& seed : kIdiomSeeds)
        written += WriteSeed(folder, std::string("idiom-") + seed.name, seed.source);
    for (unsigned seed = 1; seed <= kGeneratedPrograms; ++seed)
        written += WriteSeed(folder, "generated-" + std::to_string(seed), TeskProgramGenerator(seed).Program());
    TeskTestHost host;
    // The choosing byte holds the index: the table fits in it.
    for (size_t index = 0; index < TeskProgramCases().size() && index < 256; ++index)
        written += WriteSavedStates(states, index);
    std::printf("%d seeds in %s\n", written, argv[1]);
    return 0;
}
