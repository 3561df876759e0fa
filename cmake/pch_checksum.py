"""Writes the checksum that the compiler cache reads in place of a precompiled header.

A precompiled header records the absolute paths of the build tree it was made in, so two checkouts of the same
sources make headers that differ, and the cache would take every object of the second checkout for new. The
checksum is taken over what the header holds instead: the compiler's version and the header preprocessed without
line markers. The flags of each object are in the cache's key already.
"""

import hashlib
import pathlib
import subprocess
import sys


def main() -> None:
    compiler, pch = sys.argv[1], pathlib.Path(sys.argv[2])
    header = pch.with_suffix("")
    digest = hashlib.sha256()
    for command in ([compiler, "--version"], [compiler, "-std=c++20", "-x", "c++", "-E", "-P", str(header)]):
        digest.update(subprocess.run(command, check=True, capture_output=True).stdout)
    target = pch.with_name(pch.name + ".sum")
    if not target.exists() or target.read_text() != digest.hexdigest():
        target.write_text(digest.hexdigest())


main()
