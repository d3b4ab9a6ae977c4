"""Turns the text in assets/ into pictures, sounds and data files; assets/README.md describes both ends."""

from . import stamp


def bake(sources, pack):
    """Brings the pack up to date, and returns the names of the files that it had to make."""
    if stamp.is_current(sources, pack):
        return []
    # Only planning needs the rest of the baker, which takes longer to load than an up-to-date pack takes to check.
    from . import data, pictures, sounds
    from .jobs import read_json, run

    stamp.forget(pack)
    own = stamp.take(sources)
    faces = []
    palette = read_json(sources / "palette.json")
    drawn = pictures.jobs(sources, palette)
    described = data.jobs(sources, palette, {job.name for job in drawn}, faces)
    # Sounds go first, since the music is the longest job by far.
    planned = sounds.jobs(sources) + drawn + described
    baked = run(planned, pack)
    stamp.record(pack, own, faces, [job.name for job in planned])
    return baked
