"""Tells a pack that is up to date from what its last bake read, without planning the bake again.

Planning reads every source, asks fontconfig for each face and Debian for each font package, and takes more than a
second, which every build, even one with nothing else to do, would spend on it. The stamp that a bake leaves when it
ends well records the size, times and inode of each file that it read, fontconfig's configuration among them, and the
files that it made; while none of those has changed, no file has been added to the sources, the baker or the folders of
fontconfig's configuration, and none of the pack's files has gone, the pack is what a bake would make. Paths are
recorded whole and resolved, so that the sources named from another folder are the same sources.
"""

import json
import os
import subprocess
from pathlib import Path

STAMP = ".read"
BAKER = Path(__file__).resolve().parent
# Debian's record of the installed packages, which every install, upgrade or removal of a package rewrites: the faces
# come from packages, and so do the tools that draw and record.
PACKAGES = Path("/var/lib/dpkg/status")


def is_current(sources, pack):
    """Whether the last bake into the pack ended well and nothing that it read or made has changed since."""
    try:
        stamp = json.loads((pack / STAMP).read_text(encoding="utf-8"))
        read = _signatures(_own_files(sources) + stamp["outside"])
        return read == stamp["read"] and all((pack / name).exists() for name in stamp["made"])
    except (OSError, ValueError, KeyError, TypeError):
        return False


def forget(pack):
    """Drops the stamp before a bake, so that one cut short leaves none behind."""
    (pack / STAMP).unlink(missing_ok=True)


def take(sources):
    """The signatures of the sources and the baker, taken before they are read, so that an edit made during a bake is
    seen by the next one."""
    return _signatures(_own_files(sources))


def record(pack, own, outside, made):
    """Leaves the stamp of a bake that has ended well: `own` from `take`, the files outside that it read (the faces),
    and the names of the pack's files."""
    packages = {str(PACKAGES)} if PACKAGES.exists() else set()
    outside = sorted({str(Path(path).resolve()) for path in outside} | packages | _fontconfig_files())
    stamp = {"read": own | _signatures(outside), "outside": outside, "made": sorted(made)}
    partial = pack / f"{STAMP}.partial"
    partial.write_text(json.dumps(stamp), encoding="utf-8")
    partial.replace(pack / STAMP)


def _own_files(sources):
    """Every file of the sources, so that one added is seen too, the baker's own modules and the command that runs
    them."""
    files = [os.path.join(folder, name) for folder, _, names in os.walk(Path(sources).resolve()) for name in names]
    baker = sorted(str(path) for path in BAKER.glob("*.py")) + [str(BAKER.parent / "bake_assets.py")]
    return sorted(files) + baker


def _fontconfig_files():
    """The files of settings that fontconfig reads, which choose the faces, and their folders, which change when a file
    is added to them."""
    try:
        listed = subprocess.run(["fc-conflist"], capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return set()
    # "+ /etc/fonts/fonts.conf: Default configuration file" for each that it reads; "-" for those it does not.
    read = {line[2:].split(": ", 1)[0] for line in listed.splitlines() if line.startswith("+ ")}
    return read | {os.path.dirname(path) for path in read}


def _signatures(paths):
    """What changes whenever a file is written or replaced; null for a file that is not there."""
    signatures = {}
    for path in paths:
        try:
            status = os.stat(path)
            signatures[str(path)] = [status.st_size, status.st_mtime_ns, status.st_ctime_ns, status.st_ino]
        except FileNotFoundError:
            signatures[str(path)] = None
    return signatures
