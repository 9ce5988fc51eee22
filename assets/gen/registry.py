"""Where the drawing modules put what they make."""
import os
from svg import pressed

_images = {}
_copies = {}
_extra = set()


def add(name, svg):
    kind = "jpg" if name.endswith(".jpg") else "png"
    if name in _images:
        raise ValueError("drawn twice: " + name)
    _images[name] = (kind, svg)


def add_button(name, svg):
    """A button picture and its pressed look, '<name>_p.png'."""
    add(name, svg)
    add(name[:-4] + "_p.png", pressed(svg))


def copy(name, src, extra=False):
    _copies[name] = src
    if extra:
        _extra.add(name)


def images():
    return [(n, k, s) for n, (k, s) in sorted(_images.items())]


def copies():
    return sorted(_copies.items())


def extra_names():
    return _extra


ASSETS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
