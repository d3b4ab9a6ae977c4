"""Turns the text in assets/ into pictures, sounds and data files; assets/README.md describes both ends."""

from . import data, pictures, sounds
from .jobs import read_json, run


def bake(sources, pack):
    """Brings the pack up to date, and returns the names of the files that it had to make."""
    palette = read_json(sources / "palette.json")
    drawn = pictures.jobs(sources, palette)
    described = data.jobs(sources, palette, {job.name for job in drawn})
    # Sounds go first, since the music is the longest job by far.
    return run(sounds.jobs(sources) + drawn + described, pack)
