#!/usr/bin/env python3
"""Bakes the sources of the art and sound pack into the files that the game loads."""

import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True

from baker import bake  # noqa: E402
from baker.errors import BakeError  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("sources", type=Path, help="the assets folder")
    parser.add_argument("pack", type=Path, help="the folder to bake into")
    arguments = parser.parse_args()
    try:
        baked = bake(arguments.sources, arguments.pack)
    except BakeError as error:
        sys.exit(f"bake_assets: {error}")
    if baked:
        print(f"Baked {len(baked)} files into {arguments.pack}")


if __name__ == "__main__":
    main()
