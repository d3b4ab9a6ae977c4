"""Runs, in parallel, the jobs whose recipes have changed since the last bake."""

import hashlib
import json
import subprocess
from concurrent.futures import ProcessPoolExecutor
from contextlib import contextmanager
from pathlib import Path
from typing import Callable, NamedTuple

from .errors import BakeError

LEDGER = ".baked"


class Job(NamedTuple):
    """One file of the pack: `make(recipe, path)` writes it from the recipe's bytes alone."""

    name: str
    make: Callable[[bytes, Path], None]
    recipe: bytes


@contextmanager
def reading(path):
    """Names the file in any fault that its contents cause."""
    try:
        yield
    except KeyError as error:
        raise BakeError(f"{path}: {error} is missing or unknown") from None
    except (OSError, SyntaxError, TypeError, ValueError) as error:
        raise BakeError(f"{path}: {error}") from None


def read_json(path):
    with reading(path):
        return json.loads(path.read_text(encoding="utf-8"))


def write(recipe, path):
    path.write_bytes(recipe)


def json_job(name, value):
    return Job(name, write, json.dumps(value, separators=(",", ":")).encode())


def call(command, given=b"", ok_codes=(0,)):
    """Runs a tool with `given` as its input, and returns its output."""
    try:
        result = subprocess.run([str(word) for word in command], input=given, capture_output=True)
    except FileNotFoundError:
        raise BakeError(f"{command[0]} is not installed") from None
    if result.returncode not in ok_codes:
        raise BakeError(f"{command[0]}: {result.stderr.decode().strip()}")
    return result.stdout


def run(jobs, pack):
    """Makes what is stale, deletes what an earlier bake made and no job names now, and lists what it made."""
    wanted = _fingerprints(jobs)
    ledger = pack / LEDGER
    held = read_json(ledger) if ledger.exists() else {}
    for name in held.keys() - wanted.keys():
        (pack / name).unlink(missing_ok=True)

    stale = [job for job in jobs if held.get(job.name) != wanted[job.name] or not (pack / job.name).exists()]
    # A bake that is cut short must not leave the ledger vouching for a half-made file.
    pack.mkdir(parents=True, exist_ok=True)
    ledger.write_text(json.dumps(wanted | {job.name: None for job in stale}))
    with ProcessPoolExecutor() as pool:
        list(pool.map(_make, stale, [pack] * len(stale)))
    ledger.write_text(json.dumps(wanted))
    return [job.name for job in stale]


def _fingerprints(jobs):
    baker = b"".join(path.read_bytes() for path in sorted(Path(__file__).parent.glob("*.py")))
    fingerprints = {}
    for job in jobs:
        if job.name in fingerprints:
            raise BakeError(f"{job.name} is defined twice")
        fingerprints[job.name] = hashlib.sha256(baker + job.recipe).hexdigest()
    return fingerprints


def _make(job, pack):
    path = pack / job.name
    path.parent.mkdir(parents=True, exist_ok=True)
    try:
        job.make(job.recipe, path)
    except BakeError as error:
        raise BakeError(f"{job.name}: {error}") from None
