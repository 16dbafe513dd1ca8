// Short programs of what random bytes seldom build, for the seed corpora of the fuzz targets:
// instances held by value mixed with other kinds, locks, exceptions across calls and code
// shared between programs.
#pragma once

#include <string>
#include <vector>

// Supplies a fixed table of named source texts, built once and handed out read-only. The form of a
// text decides its path through the run target: one without a NUL is run alone and its results are
// compared between runs, while one with NULs is split there and its programs take turns. In the
// second case order matters, since an earlier program declares the public classes and functions
// that later ones use.
struct IdiomSeed
{
    // Not owned: the table fills it from string literals, which last as long as the process.
    const char* name;   // what the seed reaches
    std::string source; // the text; NUL bytes separate the programs the run target runs side by side
};

// The table is a local static, so the first call builds it and later calls return the same vector.
inline const std::vector<IdiomSeed>& IdiomSeeds()
{
    // A multi-program text starts from std::string and adds each '\0' as a char, because building
    // a string from a bare literal would stop at the first NUL and lose the later programs. The
    // run target splits off at most four programs and reads settings from lengths: the last text
    // of "programs-share-a-function" has 66 characters, an even number, so its programs are not
    // reloaded; one more space would turn reloading on.
    static const std::vector<IdiomSeed> seeds = {
    {"point-plus-text", "extern void main() { point p = new point(1, 2, 3); print(p + \"x\"); print(\"x\" + p); }"},
    {"points-compared", "extern void main() { point p(1, 2, 3); point q = p; print(p == q); q.x = 2; print(p != q); }"},
    {"points-array", "extern void main() { point ps[]; point p(1, 2, 3); ps[0] = p; ps[1] = ps[0]; ps[1].y = 4; print(ps);"
                     " print(ps[0] == ps[1]); print(ps + \"\"); }"},
    {"point-method", "extern void point::show() { print(x + y + z); print(this + \"x\"); print(this == this); x = 1; }"
                     " extern void main() { point p(1, 2, 3); }"},
    {"references-and-arrays",
     "public class A { int v; A next; void A() { v = 1; } } extern void main() { A a = new A(); A b = a; A c[];"
     " c[0] = a; c[1] = new A(); c[1].next = a; print(c); print(a == b); print(c[0] + \"x\"); b = null; a.next = a; }"},
    {"inheritance-and-statics",
     "public class A { static int n = 0; void A() { n++; } int f() { return 1; } }"
     " public class B extends A { int f() { return super.f() + 1; } }"
     " extern void main() { B b = new B(); A a = b; print(a.f()); print(b.n); print(b); }"},
    {"robot-program",
     "extern void object::Main() { print(id); print(position); print(this + \"x\"); object o = this; print(o == this);"
     " print(load == null); point p = position; p.x = 5; print(position == p); }"},
    {"robots-share-code",
     std::string("public class Task { object by; synchronized void take(object o) { by = o; waitn(1); print(by.id); } }"
                 " public float power(object o) { return o.energyLevel; } extern void object::Main() {}") +
         '\0' + "extern void object::Main() { Task t = new Task(); t.take(this); print(power(this)); }" + '\0' +
         "extern void object::Main() { Task t = new Task(); try { t.take(this); } catch (0) { } t.take(this); }"},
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
    // The reference stays valid until the program exits, so callers may keep it or pointers into
    // its entries.
    return seeds;
}
