"""Expands the pack's three additions to SVG: parts, <each> and {expressions}."""

import ast
import itertools
import operator
import re
from xml.etree.ElementTree import Element

PLACEMENT = {"x": "0", "y": "0", "rotate": "0", "scale": "1", "opacity": "1"}
OPERATORS = {ast.Add: operator.add, ast.Sub: operator.sub, ast.Mult: operator.mul, ast.Div: operator.truediv}


class Expander:
    """Expands the markup of one output file, within which each use of a part gets an id of its own."""

    def __init__(self, palette, parts):
        self._palette = palette
        self._parts = parts
        self._ids = itertools.count()

    def children(self, parent, scope):
        return [element for child in parent for element in self._expand(child, scope)]

    def _expand(self, source, scope):
        attributes = {key: self._fill(value, scope) for key, value in source.attrib.items()}
        if source.tag == "each":
            return self._repeat(source, attributes, scope)
        if source.tag == "slot":
            return scope["slot"]
        if source.tag in self._parts:
            return [self._use(self._parts[source.tag], attributes, self.children(source, scope))]
        element = Element(source.tag, attributes)
        element.text = self._fill((source.text or "").strip(), scope)
        element.extend(self.children(source, scope))
        return [element]

    def _repeat(self, source, lists, scope):
        rounds = zip(*(words.split() for words in lists.values()), strict=True)
        return [element for values in rounds for element in self.children(source, scope | dict(zip(lists, values)))]

    def _use(self, part, arguments, slot):
        defaults = {key: value for key, value in part.attrib.items() if key != "name"}
        for key in arguments.keys() - defaults.keys() - PLACEMENT.keys():
            raise ValueError(f"<{part.get('name')}> has no parameter '{key}'")
        scope = PLACEMENT | defaults | arguments | {"id": f"p{next(self._ids)}", "slot": slot}
        transform = "translate({x} {y}) rotate({rotate}) scale({scale})".format_map(scope)
        group = Element("g", transform=transform, opacity=scope["opacity"])
        group.extend(self.children(part, scope))
        return group

    def _fill(self, text, scope):
        def replace(match):
            value = self._evaluate(ast.parse(match[1], mode="eval").body, scope)
            return value if isinstance(value, str) else f"{value:g}"

        return re.sub(r"\{(.*?)\}", replace, text)

    def _evaluate(self, node, scope):
        match node:
            case ast.Constant(value=value):
                return value
            case ast.Name(id=name):
                return scope[name]
            case ast.Attribute(value=ast.Name(id=hue), attr=shade):
                return self._palette[scope.get(hue, hue)][shade]
            case ast.UnaryOp(op=ast.USub(), operand=operand):
                return -float(self._evaluate(operand, scope))
            case ast.BinOp(left=left, op=op, right=right) if type(op) in OPERATORS:
                return OPERATORS[type(op)](float(self._evaluate(left, scope)), float(self._evaluate(right, scope)))
        raise ValueError(f"cannot work out {{{ast.unparse(node)}}}")
