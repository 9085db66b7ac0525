#!/usr/bin/env python3
"""scripts/mutable_statics.py on small source trees: what it counts as a mutable static, and the
known list's two ways of failing."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "mutable_statics.py")

# (what, files) -> the statics the script must list, as "file:line: name".
CASES = [
    ("static members, a namespace-scope variable and a function-local static",
     {"a.h": "struct A {\n    static inline int count = 0;\n    static engine::Ref<A> Instance;\n"
             "    int member = 0;\n    static void Reset();\n    static A& Current();\n};\n",
      "b.cpp": "namespace {\nint gHits = 0;\nconst int kMax = 3;\n}\nint Next() {\n    static int n = 0;\n"
               "    static const int kStep = 2;\n    return n += kStep;\n}\n"},
     ["game/a.h:2: count", "game/a.h:3: Instance", "game/b.cpp:2: gHits", "game/b.cpp:6: n"]),
    ("const, constexpr, const pointers, types, aliases and functions are not state",
     {"c.h": "namespace gv {\nusing K = int;\nconstexpr int kA = 1;\ninline constexpr const char* kB = \"b\";\n"
             "static const char* const kNames[] = {\"x\"};\nstruct S;\nenum class E { A, B };\nint F(int x);\n"
             "class C {\n    static constexpr int kC = 2;\n    static const std::vector<int> kList;\n};\n}\n"},
     []),
    ("a reference into the session is the session's; words in comments and strings are not code",
     {"d.h": "struct D {\n    static inline bool& told = Session::Current().told;\n"
             "    // static int notCode = 0;\n    const char* s = \"static int neither = 1;\";\n};\n"},
     []),
    ("a pointer to const is still a variable; a thread-local buffer is too",
     {"e.cpp": "const char* gLast = nullptr;\nvoid Draw() {\n    static thread_local std::vector<int> scratch;\n}\n"},
     ["game/e.cpp:1: gLast", "game/e.cpp:3: scratch"]),
]


class MutableStaticsTest(unittest.TestCase):
    def tree(self, root, files):
        os.makedirs(os.path.join(root, "game"))
        for name, text in files.items():
            with open(os.path.join(root, "game", name), "w") as f:
                f.write(text)

    def test_cases(self):
        for what, files, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                self.tree(root, files)
                result = subprocess.run([sys.executable, SCRIPT, "--root", root, "game"], capture_output=True, text=True)
                self.assertEqual(result.stdout.splitlines(), expected, result.stdout + result.stderr)
                self.assertEqual(result.returncode, 0, result.stderr)

    def test_known_list_fails_on_a_new_static_and_on_a_gone_one(self):
        with tempfile.TemporaryDirectory() as root:
            self.tree(root, {"a.cpp": "int gOld = 0;\nint gNew = 0;\n"})
            known = os.path.join(root, "known.txt")
            with open(known, "w") as f:
                f.write("# known\ngame/a.cpp: gOld\ngame/a.cpp: gGone\n")
            result = subprocess.run([sys.executable, SCRIPT, "--root", root, "--known", known, "game"],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 1)
            lines = result.stdout.splitlines()
            self.assertEqual(len(lines), 2, result.stdout)
            self.assertTrue(lines[0].startswith("game/a.cpp:2: gNew is a mutable static outside the game's session"))
            self.assertIn("game/a.cpp: gGone is listed but no longer found", lines[1])
            with open(known, "w") as f:
                f.write("game/a.cpp: gOld\ngame/a.cpp: gNew\n")
            result = subprocess.run([sys.executable, SCRIPT, "--root", root, "--known", known, "game"],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main()
