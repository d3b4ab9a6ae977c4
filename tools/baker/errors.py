"""The baker's one kind of fault, apart from the rest so that a pack that is up to date is checked without them."""


class BakeError(Exception):
    """A fault in the sources or a missing tool, worded for whoever must mend it."""
