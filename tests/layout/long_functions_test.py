#!/usr/bin/env python3
"""scripts/long_functions.py on small source trees: what it counts as a function, and its lengths."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "long_functions.py")


def body(lines):
    return "".join(f"    x += {i};\n" for i in range(lines))


# (file name, source) -> the functions the script must report, as "file:line: name is N lines".
CASES = [
    ("at the limit and one over",
     {"a.cpp": "int Fits() {\n" + body(88) + "}\n\nint TooLong(int a,\n            int b) {\n" + body(88) + "}\n"},
     ["game/a.cpp:92: TooLong is 91 lines"]),
    ("inside namespaces and classes, with a template line and an access label",
     {"b.h": "namespace gv { namespace inner {\nclass Box {\npublic:\n    template <typename T>\n"
             "    void Member(T t) const noexcept {\n" + body(89) + "    }\n};\n} }\n"},
     ["game/b.h:4: Member is 92 lines"]),
    ("a constructor whose initialiser list has braces",
     {"c.cpp": "Box::Box(int a) : a_{a}, b_(a), c_{} {\n" + body(90) + "}\n"},
     ["game/c.cpp:1: Box::Box is 92 lines"]),
    ("a table, an enum and a lambda in a variable are not functions; braces in a raw string are text",
     {"d.cpp": "const int kTable[] = {\n" + "    1,\n" * 200 + "};\nenum class E {\n" + "    A,\n" * 100
              + "};\nauto f = [](int x) {\n" + body(100) + "};\n"
              + "int Short() {\n    const char* s = R\"(}}}}\n" + "\n" * 80 + ")\";\n    // {\n    return '}';\n}\n"},
     []),
    ("braces in comments and strings do not end a function early",
     {"e.cpp": "int Braces() {\n    // }\n    const char* s = \"}\";\n    /* } */\n" + body(90) + "}\n"},
     ["game/e.cpp:1: Braces is 95 lines"]),
    ("a lambda inside a function counts as part of it; a trailing return type is a header",
     {"f.cpp": "auto Outer() -> int {\n    auto g = [] {\n" + body(45) + "    };\n" + body(45) + "    return 0;\n}\n"},
     ["game/f.cpp:1: Outer is 95 lines"]),
]


class LongFunctionsTest(unittest.TestCase):
    def run_script(self, files):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "game"))
            for name, text in files.items():
                with open(os.path.join(root, "game", name), "w") as f:
                    f.write(text)
            return subprocess.run([sys.executable, SCRIPT, "--root", root, "game"],
                                  capture_output=True, text=True)

    def test_cases(self):
        for what, files, expected in CASES:
            with self.subTest(what):
                result = self.run_script(files)
                reported = [line.split(" (limit")[0] for line in result.stdout.splitlines() if " is " in line]
                self.assertEqual(reported, expected, result.stdout + result.stderr)
                self.assertEqual(result.returncode, 1 if expected else 0, result.stdout + result.stderr)

    def test_bad_folder_is_named(self):
        with tempfile.TemporaryDirectory() as root:
            result = subprocess.run([sys.executable, SCRIPT, "--root", root, "nowhere"],
                                    capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn("no folder nowhere", result.stderr)


if __name__ == "__main__":
    unittest.main()
