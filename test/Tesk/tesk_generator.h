// Random valid programs for the resumption properties: nested loops, switches, calls, arrays,
// breaks and waits, always ending, so that every node is suspended in every state somewhere.
#pragma once

#include <random>
#include <string>
#include <vector>

// Builds the text of a random program in the Tesk language: up to two int functions, then an
// extern main. Program sets the state up for each body, and Block, Statement, Expression and
// Condition call one another to fill it, with a depth that falls as blocks nest. The names in
// scope, the read-only loop counters, the loop depth and the function flag are shared by these
// methods, and whoever adds to them takes the addition back once the nested text is made. Each
// choice draws from one random engine, so adding or moving a draw changes the programs a seed
// gives.
class TeskProgramGenerator
{
public:
    // The engine's numbers are fixed by the standard for a seed, but their mapping by
    // uniform_int_distribution is left to the library, so a seed is sure to repeat its program
    // only with the same build.
    explicit TeskProgramGenerator(unsigned seed) : m_random(seed) {}

    // Functions come first and main last. The function count starts again with each call, while
    // m_names runs on, so a second program from one generator uses higher numbers in its names.
    std::string Program()
    {
        std::string text;
        m_functions = 0;
        int functions = Pick(0, 2);
        for (int i = 0; i < functions; ++i)
        {
            // The parameter is an ordinary assignable variable in a scope outside the body's
            // block, so it is still there for the return expression after Block has dropped the
            // body's own names.
            m_scopes = {{"p"}};
            m_readOnly.clear();
            m_loopDepth = 0;
            m_inFunction = true;
            std::string body = Block(2);
            // Cuts the closing brace off the body so that the return lands inside it: "{ print(p);
            // }" becomes "{ print(p);  return 4; }". The body thus ends with a value even where no
            // earlier return was taken.
            text += "int f" + std::to_string(i) + "(int p) " + body.substr(0, body.size() - 1) + " return " +
                    Expression(2) + "; }\n";
            // Counted only after its text is complete, so f1 can call f0 but neither itself nor a
            // later function. That rules out recursion and keeps the program finite.
            m_functions++;
        }
        // main has no parameter. Until its first declaration there is no name to read, and
        // Expression falls back to literals.
        m_scopes = {{}};
        m_readOnly.clear();
        m_loopDepth = 0;
        m_inFunction = false;
        return text + "extern void main() " + Block(4) + "\n";
    }

private:
    // Loops run at most this many times, so that nested loops stay short.
    static constexpr int kMaxIterations = 3;

    // Both ends are included, so an index draw must pass size - 1, and low may not exceed high;
    // callers rule out an empty list first.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // One counter serves all prefixes, as in v0, k1, v2, so no two declarations share a name and
    // nothing is shadowed.
    std::string Fresh(const char* prefix) { return prefix + std::to_string(m_names++); }

    // Block variables first, then the counters of the enclosing loops. The result is a copy, so
    // later scope changes do not touch it.
    std::vector<std::string> Readable()
    {
        std::vector<std::string> names;
        for (const auto& scope : m_scopes)
            names.insert(names.end(), scope.begin(), scope.end());
        names.insert(names.end(), m_readOnly.begin(), m_readOnly.end());
        return names;
    }

    // Leaves the loop counters out: a body that could assign its own counter might never reach the
    // limit.
    std::vector<std::string> Writable()
    {
        std::vector<std::string> names;
        for (const auto& scope : m_scopes)
            names.insert(names.end(), scope.begin(), scope.end());
        return names;
    }

    // Makes an int or float expression. Choices whose extra test fails (a call without functions,
    // the conditional on the wrong coin) fall through to the binary operator, as 6 and 7 do.
    std::string Expression(int depth)
    {
        std::vector<std::string> names = Readable();
        // At depth 0 only a literal or a name is left, which ends the recursion through depth - 1.
        int c = Pick(0, depth <= 0 ? 1 : 7);
        if (c == 0 || names.empty())
            return std::to_string(Pick(-3, 9));
        if (c == 1)
            return names[static_cast<size_t>(Pick(0, static_cast<int>(names.size()) - 1))];
        // The parentheses keep the minus apart from a negative operand: "-(-3)" and not "--3",
        // which would read as a decrement.
        if (c == 2)
            return "-(" + Expression(depth - 1) + ")";
        if (c == 3 && m_functions > 0)
            return "f" + std::to_string(Pick(0, m_functions - 1)) + "(" + Expression(depth - 1) + ")";
        // The divisor is a literal from 1 to 4, so a generated division cannot stop on zero.
        if (c == 4)
            return "(" + Expression(depth - 1) + ") / " + std::to_string(Pick(1, 4));
        // Condition(0) draws two Expression(1), each of which gets here again with a chance of at
        // most 1 in 16. This path is ended by those odds and not by the depth, so keep them low.
        if (c == 5 && Pick(0, 1) == 0)
            return "(" + Condition(0) + " ? " + Expression(depth - 1) + " : " + Expression(depth - 1) + ")";
        static const char* const kOps[] = {"+", "-", "*", "&", "|", "^", "<<", ">>", "%"};
        const char* op = kOps[Pick(0, 8)];
        // The right side is drawn before the left one. For % and the shifts it is a literal from 1
        // to 5, which keeps the remainder away from a zero divisor.
        std::string right = std::string(op) == "%" || std::string(op) == "<<" || std::string(op) == ">>"
                                ? std::to_string(Pick(1, 5))
                                : Expression(depth - 1);
        return "(" + Expression(depth - 1) + " " + op + " " + right + ")";
    }

    // Only draws 0 and 1 nest, and only while depth is above 0; otherwise the result is one
    // comparison. Condition(1) thus gives at most one negation or one "and" around comparisons.
    std::string Condition(int depth)
    {
        int c = Pick(0, 3);
        if (c == 0 && depth > 0)
            return "!(" + Condition(depth - 1) + ")";
        if (c == 1 && depth > 0)
            return "(" + Condition(depth - 1) + ") && (" + Condition(depth - 1) + ")";
        static const char* const kComparisons[] = {"<", "<=", "==", "!=", ">", ">="};
        return Expression(1) + " " + kComparisons[Pick(0, 5)] + " " + Expression(1);
    }

    std::string Block(int depth)
    {
        // Names declared by the statements go into this scope and vanish with the pop below, so
        // text after the block cannot mention them.
        m_scopes.emplace_back();
        std::string text = "{ ";
        for (int i = Pick(1, 3); i > 0; --i)
            text += Statement(depth) + " ";
        m_scopes.pop_back();
        return text + "}";
    }

    // Wraps a loop head around a body in which the counter can be read but not assigned, and in
    // which break and continue are allowed.
    std::string Loop(const std::string& head, const std::string& counter, int depth, bool isFor)
    {
        m_loopDepth++;
        m_readOnly.push_back(counter);
        std::string body = Block(depth - 1);
        m_readOnly.pop_back();
        m_loopDepth--;
        if (isFor)
            return head + " " + body;
        // A while loop counts before its body, so a continue in the body cannot skip the step.
        // With limit 2 the body sees 1 and then 2.
        return head + " { " + counter + "++; " + body + " }";
    }

    // A statement in braces, a scope of its own (a switch body's statements are scopes).
    std::string CaseStatement(int depth)
    {
        // Without a scope of its own, a variable declared in one case could be read in another
        // that was entered without running the declaration.
        m_scopes.emplace_back();
        std::string text = "{ " + Statement(depth) + " }";
        m_scopes.pop_back();
        return text;
    }

    std::string Statement(int depth)
    {
        // Draws 0 to 4 contain no block, so depth 0 ends the nesting. Of the larger ones, 13 is
        // the one without a label and takes the default branch.
        int c = Pick(0, depth <= 0 ? 4 : 16);
        std::vector<std::string> writable = Writable();
        switch (c)
        {
        case 0:
        {
            std::string name = Fresh("v");
            // The initialiser is made before the name is added to the scope, so a variable cannot
            // read itself while still undefined.
            std::string text = "int " + name + " = " + Expression(2) + ";";
            m_scopes.back().push_back(name);
            return text;
        }
        case 1:
            if (!writable.empty())
            {
                // There is no /= or %= here, because the right side is a free expression and could
                // be 0.
                static const char* const kAssign[] = {"=", "+=", "-=", "*=", "|=", "^="};
                const std::string& target = writable[static_cast<size_t>(Pick(0, static_cast<int>(writable.size()) - 1))];
                return target + " " + kAssign[Pick(0, 5)] + " " + Expression(2) + ";";
            }
            // Without a variable to assign, the choice still has to give a statement.
            return "print(" + Expression(2) + ");";
        case 2:
        case 3:
            return "print(" + Expression(2) + ");";
        case 4:
            return "waitn(" + std::to_string(Pick(0, 2)) + ");";
        case 5:
            return "if (" + Condition(1) + ") " + Block(depth - 1) + (Pick(0, 1) ? " else " + Block(depth - 1) : "");
        case 6:
        {
            std::string k = Fresh("k");
            return Loop("for (int " + k + " = 0; " + k + " < " + std::to_string(Pick(0, kMaxIterations)) + "; " + k + "++)",
                        k, depth, true);
        }
        case 7:
        {
            // The counter's declaration stands before the loop, so the result gets braces that end
            // its scope with the loop.
            std::string w = Fresh("w");
            std::string head = "int " + w + " = 0; while (" + w + " < " + std::to_string(Pick(0, kMaxIterations)) + ")";
            return "{ " + Loop(head, w, depth, false) + " }";
        }
        case 8:
        {
            // Built without Loop because the test follows the body. The limit starts at 1, since a
            // do loop runs once in any case, and the count comes before the body so that continue
            // still advances it.
            std::string d = Fresh("d");
            m_loopDepth++;
            m_readOnly.push_back(d);
            std::string body = Block(depth - 1);
            m_readOnly.pop_back();
            m_loopDepth--;
            return "{ int " + d + " = 0; do { " + d + "++; " + body + " } while (" + d + " < " +
                   std::to_string(Pick(1, kMaxIterations)) + "); }";
        }
        case 9:
            // "& 3" gives 0 to 3 for negative values too. 0 breaks, 1 falls on through default and
            // case 3, 2 enters at default, and 3 runs its own part alone.
            return "switch ((" + Expression(1) + ") & 3) { case 0: " + CaseStatement(depth - 1) + " break; case 1: " +
                   CaseStatement(depth - 1) + " default: " + CaseStatement(depth - 1) + " case 3: " +
                   CaseStatement(depth - 1) + " }";
        case 10:
            // A switch does not raise m_loopDepth, so inside one within a loop the break ends the
            // switch, while continue goes to the loop.
            if (m_loopDepth > 0)
                return "if (" + Condition(0) + ") " + (Pick(0, 1) ? "break;" : "continue;");
            return "print(" + Expression(1) + ");";
        case 11:
        {
            std::string a = Fresh("a");
            // A store at index 3 or 4 grows the array, and index 4 leaves element 3 undefined. The
            // single read is masked to 0 or 1, which the initialiser has set. The name stays out
            // of the scopes, as expressions expect numbers.
            std::string text = "int " + a + "[] = (" + Expression(1) + ", " + Expression(1) + ", " + Expression(1) +
                               "); " + a + "[" + std::to_string(Pick(0, 4)) + "] = " + Expression(1) + "; print(" + a +
                               "[(" + Expression(1) + ") & 1]); print(" + a + ");";
            return text;
        }
        case 12:
        {
            std::string s = Fresh("s");
            std::string text = "string " + s + " = \"t\" + " + Expression(1) + "; " + s + " += " + Expression(1) +
                               "; print(" + s + ");";
            return text;
        }
        case 14:
            // The if keeps the statements after the return reachable. main has no result to give,
            // so it prints instead.
            if (m_inFunction)
                return "if (" + Condition(0) + ") return " + Expression(1) + ";";
            return "print(" + Expression(1) + ");";
        case 15:
        {
            // A labelled loop left or continued from an inner one.
            std::string outer = Fresh("o");
            std::string inner = Fresh("i");
            std::string label = Fresh("L");
            // Both counters are readable in the condition and the body. A jump to the label goes
            // on with the outer loop or leaves it, so the body runs at most 3 * 3 = 9 times.
            m_readOnly.push_back(outer);
            m_readOnly.push_back(inner);
            std::string condition = Condition(0);
            m_loopDepth++;
            std::string body = CaseStatement(depth - 1);
            m_loopDepth--;
            m_readOnly.pop_back();
            m_readOnly.pop_back();
            return label + ": for (int " + outer + " = 0; " + outer + " < 3; " + outer + "++) { for (int " + inner +
                   " = 0; " + inner + " < 3; " + inner + "++) { if (" + condition + ") " +
                   (Pick(0, 1) ? "break " : "continue ") + label + "; " + body + " print(" + outer + " * 10 + " +
                   inner + "); } }";
        }
        case 16:
        {
            // The prefix is g, not f, because f0 and f1 are names of generated functions.
            std::string f = Fresh("g");
            return "float " + f + " = (" + Expression(1) + ") * 0.5; " + f + " += 1.5; " + f + " *= " +
                   Expression(0) + "; print(" + f + "); print(" + f + " > " + Expression(0) + ");";
        }
        default:
        {
            std::string x = Fresh("x");
            // Added before the print is made, so its expression may read the variable too. The
            // increments take it from 1 to 3, the print uses 3, and 2 is left for later
            // statements.
            m_scopes.back().push_back(x);
            return "int " + x + " = 1; " + x + "++; ++" + x + "; print(" + x + "-- + " + Expression(1) + ");";
        }
        }
    }

    std::mt19937 m_random;                         // the choices
    std::vector<std::vector<std::string>> m_scopes; // assignable variables of each open block
    std::vector<std::string> m_readOnly;           // loop counters, readable only
    int m_loopDepth = 0;                           // loops around the statement being made
    bool m_inFunction = false;                     // the statement is in a function with a result
    int m_functions = 0;                           // functions made so far, callable
    int m_names = 0;                               // counter of fresh names
};
