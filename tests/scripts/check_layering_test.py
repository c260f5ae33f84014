#!/usr/bin/env python3
"""The layering check on small trees of its own: what passes, and each rule that fails a tree."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layering")

# A tree that keeps every rule: a shared kit, one form on top of it and the entry that picks the form.
GOOD = {
    "src/kit/CMakeLists.txt": "tessary_library(ts_kit)\n",
    "src/kit/Kit.h": "#pragma once\n",
    "src/app/CMakeLists.txt": "tessary_library(ts_app LINKS ts_kit)\n",
    "src/app/App.cpp": '#include "kit/Kit.h"\n',
    "src/pad/items/CMakeLists.txt": "tessary_library(ts_pad_items LINKS ts_kit)\n",
    "src/pad/items/Item.h": '#include "kit/Kit.h"\n',
    "src/phone/shell/CMakeLists.txt": "tessary_library(ts_phone_shell LINKS ts_kit)\n",
    "src/phone/shell/Shell.h": '#include "kit/Kit.h"\n',
    "src/tessary/CMakeLists.txt": "add_executable(tessary main.cpp)\n"
    "target_link_libraries(tessary PRIVATE ts_pad_items ts_phone_shell)\n",
    "src/tessary/main.cpp": '#include "pad/items/Item.h"\n#include "phone/shell/Shell.h"\n',
    "tests/pad/items/CMakeLists.txt": "tessary_test(test_pad_items LINKS ts_pad_items)\n",
    "tests/pad/items/ItemTest.cpp": '#include "pad/items/Item.h"\n',
    "tests/e2e/CMakeLists.txt": "tessary_test(test_e2e LINKS ts_pad_items ts_phone_shell)\n",
    "tests/e2e/Walk.cpp": '#include "pad/items/Item.h"\n#include "phone/shell/Shell.h"\n',
}


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayeringTest(unittest.TestCase):
    def test_a_tree_that_keeps_the_rules_passes(self):
        self.assertEqual(run(GOOD), (0, ""))

    def test_each_broken_rule_fails_with_its_reason(self):
        cases = [
            ("a shared folder includes the tablet's, though it links it",
             {"src/kit/CMakeLists.txt": "tessary_library(ts_kit LINKS ts_pad_items)\n",
              "src/kit/Kit.h": '#include "pad/items/Item.h"\n'},
             "src/kit/Kit.h: includes \"pad/items/Item.h\": a folder outside pad/ never includes"),
            ("app includes the phone's, though it links it",
             {"src/app/CMakeLists.txt": "tessary_library(ts_app LINKS ts_kit ts_phone_shell)\n",
              "src/app/App.cpp": '#include "phone/shell/Shell.h"\n'},
             "app never includes the phone form's folders"),
            ("app links the tablet's",
             {"src/app/CMakeLists.txt": "tessary_library(ts_app LINKS ts_kit ts_pad_items)\n"},
             "ts_app links ts_pad_items: app never includes the pad form's folders"),
            ("one form includes the other, though it links it",
             {"src/phone/shell/CMakeLists.txt": "tessary_library(ts_phone_shell LINKS ts_kit ts_pad_items)\n",
              "src/phone/shell/Shell.h": '#include "pad/items/Item.h"\n'},
             "a folder outside pad/ never includes"),
            ("a test of a shared folder includes a form",
             {"tests/kit/CMakeLists.txt": "tessary_test(test_kit LINKS ts_kit ts_phone_shell)\n",
              "tests/kit/KitTest.cpp": '#include "phone/shell/Shell.h"\n'},
             "tests/kit/KitTest.cpp: includes \"phone/shell/Shell.h\""),
            ("an include of a folder that is not linked",
             {"src/pad/items/Item.h": '#include "phone/shell/Shell.h"\n'},
             "but src/pad/items does not link phone/shell"),
        ]
        for name, change, reason in cases:
            with self.subTest(name):
                code, out = run({**GOOD, **change})
                self.assertEqual(code, 1, out)
                self.assertIn(reason, out)


if __name__ == "__main__":
    unittest.main()
