"""Plans the pictures and sprite sheets of assets/pictures, and draws them with rsvg-convert."""

import math
from xml.etree import ElementTree
from xml.etree.ElementTree import Element

from .jobs import Job, call, json_job, reading
from .markup import Expander

FRAME_PADDING = 2
DOCUMENT = {"xmlns": "http://www.w3.org/2000/svg", "font-family": "Quicksand", "font-weight": "bold"}


def jobs(sources, palette):
    shared = {}
    for path in sorted(sources.glob("parts/*.svg")):
        with reading(path):
            shared |= _parts(ElementTree.parse(path).getroot())
    planned = []
    for path in sorted(sources.glob("pictures/*.svg")):
        with reading(path):
            planned += _plan(ElementTree.parse(path).getroot(), palette, shared)
    return planned


def _parts(root):
    return {part.get("name"): part for part in root.findall("part")}


def _plan(root, palette, shared):
    parts = shared | _parts(root)
    for source in root:
        if source.tag == "part":
            continue
        # Expanding each entry apart keeps its ids, and so its recipe, unchanged by edits to its neighbours.
        yield from _entries(Expander(palette, parts).children([source], {}))


def _entries(elements):
    for element in elements:
        if element.tag == "picture":
            yield _drawing(element.attrib["name"], _size(element), [_viewport(element, 0, 0)])
        elif element.tag == "sheet":
            yield from _sheet(element)
        elif element.tag == "g":
            yield from _entries(element)
        else:
            raise ValueError(f"<{element.tag}> is outside any picture")


def _sheet(sheet):
    name = sheet.attrib["name"]
    pictures = list(sheet.iter("picture"))
    corners, size = _shelve([_size(picture) for picture in pictures])
    placed = list(zip(pictures, corners))
    frames = {picture.attrib["name"]: [*corner, *_size(picture)] for picture, corner in placed}
    yield json_job(f"{name}.plist", {"texture": f"{name}.png", "size": size, "frames": frames})
    yield _drawing(f"{name}.png", size, [_viewport(picture, *corner) for picture, corner in placed])


def _shelve(sizes):
    """Lays the sizes out in rows that make a roughly square texture; returns their corners and its size."""
    cells = [(width + 2 * FRAME_PADDING, height + 2 * FRAME_PADDING) for width, height in sizes]
    row_limit = math.sqrt(sum(width * height for width, height in cells))
    corners = []
    x = y = right = bottom = 0
    for width, height in cells:
        if x >= row_limit:
            x, y = 0, bottom
        corners.append((x + FRAME_PADDING, y + FRAME_PADDING))
        x += width
        right, bottom = max(right, x), max(bottom, y + height)
    return corners, (right, bottom)


def _size(picture):
    return int(picture.attrib["width"]), int(picture.attrib["height"])


def _viewport(picture, x, y):
    width, height = _size(picture)
    view = picture.get("viewBox", f"{-width / 2} {-height / 2} {width} {height}")
    viewport = Element("svg", x=str(x), y=str(y), width=str(width), height=str(height), viewBox=view)
    viewport.extend(picture)
    return viewport


def _drawing(name, size, viewports):
    document = Element("svg", DOCUMENT, width=str(size[0]), height=str(size[1]))
    document.extend(viewports)
    return Job(name, _draw, ElementTree.tostring(document))


def _draw(svg, path):
    path.write_bytes(call(["rsvg-convert", "--format=png"], svg))
