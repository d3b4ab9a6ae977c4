"""Runs the package check of ./play and ./check against a Debian record and an installer that the test stands in for."""

import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# What the stand-in record says of each package; a package that it does not name is unknown.
STATUSES = {"g++": "installed", "cmake": "installed", "sox": "config-files", "fonts-noto-core": "installed"}

# Answers as dpkg-query does: a line for each package that it knows, and a complaint about each that it does not.
DPKG_QUERY = """#!/usr/bin/env python3
import sys
statuses = {statuses!r}
form = sys.argv[2].removeprefix("--showformat=").replace("\\\\n", "\\n")
known = [name for name in sys.argv[3:] if name in statuses]
for name in known:
    print(form.replace("${{db:Status-Status}}", statuses[name]).replace("${{Package}}", name), end="")
for name in sys.argv[3:]:
    if name not in statuses:
        print(f"dpkg-query: no packages found matching {{name}}", file=sys.stderr)
sys.exit(0 if len(known) == len(sys.argv) - 3 else 1)
"""


class PackageCheckTest(unittest.TestCase):
    def setUp(self):
        self.bin = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.stand_in("dpkg-query", DPKG_QUERY.format(statuses=STATUSES))
        # The installer and sudo only say what they were asked to do.
        self.stand_in("apt-get", '#!/bin/sh\necho "apt-get $*"\n')
        self.stand_in("sudo", '#!/bin/sh\nexec "$@"\n')

    def stand_in(self, name, script):
        (self.bin / name).write_text(script)
        (self.bin / name).chmod(0o755)

    def check(self, *packages):
        script = f'set -euo pipefail; source "{ROOT}/tools/packages.sh"; install_packages "$@"'
        result = subprocess.run(["bash", "-c", script, "check", *packages], capture_output=True, text=True,
                                env={"PATH": f"{self.bin}:/usr/bin:/bin"}, check=True)
        return result.stdout

    def test_only_the_packages_that_are_not_installed_are_installed(self):
        output = self.check("g++", "sox", "cmake", "no-such-package", "fonts-noto-core")
        self.assertIn("Installing the packages that are missing: sox no-such-package\n", output)
        self.assertIn("apt-get install --yes --no-install-recommends sox no-such-package\n", output)

    def test_nothing_is_installed_when_every_package_is(self):
        self.assertEqual(self.check("g++", "cmake", "fonts-noto-core"), "")


if __name__ == "__main__":
    unittest.main()
