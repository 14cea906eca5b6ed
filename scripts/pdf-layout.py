#!/usr/bin/python3
"""Reads printed pages back from their PDF and reports what a reader would see as a fault of their layout: texts
over texts, texts struck by a rule, and texts running out of their box across its edge. It judges what the PDF
draws, not what the program meant to draw, so that it also finds a page whose painting differs from its measuring.

    scripts/pdf-layout.py FILE.pdf...

Prints a line a finding, `FILE  page N  x, y mm  kind  "text"  detail`, and exits with 1 when there is one.

A letter is judged by its body: from its baseline to half its size above, where the consonants and digits of Thai
and the small letters of Latin stand. The marks above and below it, and the blank part of the font's box, may
touch a neighbour's without a reader minding. Texts that a form means to overlap are not faults: a value on its
leader of dots, a value on a dotted line, and marks that an opaque box painted later hides.
"""

import sys
import unicodedata

from pdfminer.converter import PDFLayoutAnalyzer
from pdfminer.layout import LTChar, LTCurve, LTFigure
from pdfminer.pdfinterp import PDFPageInterpreter, PDFResourceManager
from pdfminer.pdfpage import PDFPage

MM = 25.4 / 72
# Inks closer than this, in points, do not yet touch: about the finest line a printer draws.
HAIR = 0.3
# A letter's body, as parts of its size above the baseline.
BODY_LOW, BODY_HIGH = 0.05, 0.5
DOTS = set(".…·_")


class Recorder(PDFLayoutAnalyzer):
    """Keeps each page's letters and paths in the order they are drawn, with each path's dashes and colour."""

    def __init__(self, rsrcmgr):
        super().__init__(rsrcmgr, pageno=1, laparams=None)
        self.pages = []
        # Counts the PDF's text objects: the letters of one are one run of one text.
        self.text_object = 0

    def receive_layout(self, ltpage):
        self.pages.append(list(self.flatten(ltpage)))

    def flatten(self, item):
        for child in item:
            if isinstance(child, LTFigure):
                yield from self.flatten(child)
            else:
                yield child

    def render_char(self, *args, **kwargs):
        width = super().render_char(*args, **kwargs)
        self.cur_item._objs[-1].text_object = self.text_object
        return width

    def paint_path(self, gstate, stroke, fill, evenodd, path):
        before = len(self.cur_item._objs)
        super().paint_path(gstate, stroke, fill, evenodd, path)
        for added in self.cur_item._objs[before:]:
            added.dashed = bool(gstate.dash and gstate.dash[0])
            # The pen's width is in the painter's units: in points on the page it is scaled as the path is.
            a, b, c, d = self.ctm[:4]
            added.pen = gstate.linewidth * abs(a * d - b * c) ** 0.5
            added.white_fill = fill and is_white(gstate.ncolor)
            added.white_stroke = stroke and is_white(gstate.scolor)


def is_white(colour):
    if colour is None:
        return False
    values = colour if isinstance(colour, (list, tuple)) else [colour]
    return len(values) in (1, 3) and all(v >= 0.99 for v in values)


class Interpreter(PDFPageInterpreter):
    def do_BT(self):
        self.device.text_object += 1
        super().do_BT()


class Letter:
    def __init__(self, char, order):
        self.text = char.get_text()
        self.order = order
        a, b, c, d, e, f = char.matrix
        self.upright = abs(b) < 1e-6 and abs(c) < 1e-6 and a > 0 and d > 0
        self.size = char.size
        x0, y0, x1, y1 = char.bbox
        self.box = (x0, y0, x1, y1)
        if self.upright:
            base = f
            self.body = (x0, base + BODY_LOW * self.size, x1, base + BODY_HIGH * self.size)
        elif abs(a) < 1e-6 and abs(d) < 1e-6:
            # Turned a quarter: the letter's up runs to the left (reading upwards) or to the right (downwards) of
            # its baseline, which is upright on the page.
            up = -1 if c < 0 else 1
            # The font's box spans a size across the baseline, as it does upwards on an upright letter.
            self.size = x1 - x0
            near, far = e + up * BODY_LOW * self.size, e + up * BODY_HIGH * self.size
            self.body = (min(near, far), y0, max(near, far), y1)
        else:
            w, h = x1 - x0, y1 - y0
            self.body = (x0 + 0.2 * w, y0 + 0.2 * h, x1 - 0.2 * w, y1 - 0.2 * h)
        self.mark = unicodedata.category(self.text[:1] or " ") == "Mn" or (x1 - x0) < HAIR or (y1 - y0) < HAIR
        self.dot = self.text in DOTS
        self.blank = not self.text.strip()
        self.run = None
        self.text_object = getattr(char, "text_object", 0)


def group_runs(letters):
    """Joins the letters drawn one after the other on one baseline into runs: a line of a text, as printed."""
    runs = []
    last = None
    for letter in letters:
        if last is not None and letter.text_object == last.text_object:
            runs[-1].append(letter)
            if letter.mark:
                continue
        elif (last is not None and letter.upright and last.upright and abs(letter.size - last.size) < 0.01
                and abs(letter.body[1] - last.body[1]) < 0.05 and -HAIR <= letter.box[0] - last.box[2] < last.size):
            runs[-1].append(letter)
        elif last is not None and letter.mark and runs:
            runs[-1].append(letter)
            continue
        else:
            runs.append([letter])
        last = letter
    for number, run in enumerate(runs):
        for letter in run:
            letter.run = number
    return runs


def run_text(run):
    return "".join(l.text for l in run).strip()


def meets(a, b, hair=HAIR):
    return min(a[2], b[2]) - max(a[0], b[0]) > hair and min(a[3], b[3]) - max(a[1], b[1]) > hair


class Rule:
    def __init__(self, p, q, order, half, dashed):
        self.p, self.q, self.order, self.half, self.dashed = p, q, order, half, dashed

    def level(self):
        return abs(self.p[1] - self.q[1]) < HAIR

    def upright(self):
        return abs(self.p[0] - self.q[0]) < HAIR


def rules_of(path, order):
    """The strokes of a path as segments; a thin filled box as the rule it draws."""
    if getattr(path, "white_stroke", False) and not path.fill:
        return []
    pts = path.pts
    half = max(getattr(path, "pen", path.linewidth), 0.1) / 2
    out = []
    if path.stroke:
        closed = len(pts) > 2
        for i in range(len(pts) - 1 + closed):
            out.append(Rule(pts[i], pts[(i + 1) % len(pts)], order, half, path.dashed))
    elif path.fill and not path.white_fill:
        x0, y0, x1, y1 = path.bbox
        if y1 - y0 < 1.0 and x1 - x0 > 1.0:
            y = (y0 + y1) / 2
            out.append(Rule((x0, y), (x1, y), order, (y1 - y0) / 2, False))
        elif x1 - x0 < 1.0 and y1 - y0 > 1.0:
            x = (x0 + x1) / 2
            out.append(Rule((x, y0), (x, y1), order, (x1 - x0) / 2, False))
    return out


def segment_meets(rule, box):
    """Whether an upright or level rule passes through the box, past a hair."""
    x0, y0, x1, y1 = box
    if rule.level():
        y = rule.p[1]
        lo, hi = sorted((rule.p[0], rule.q[0]))
        return y0 - rule.half < y < y1 + rule.half and min(hi, x1) - max(lo, x0) > HAIR
    if rule.upright():
        x = rule.p[0]
        lo, hi = sorted((rule.p[1], rule.q[1]))
        return x0 + HAIR < x < x1 - HAIR and min(hi, y1) - max(lo, y0) > HAIR
    return False


def check_page(objects, height):
    letters, rules, covers = [], [], []
    for order, obj in enumerate(objects):
        if isinstance(obj, LTChar):
            letter = Letter(obj, order)
            if not letter.blank:
                letters.append(letter)
        elif isinstance(obj, LTCurve):
            rules.extend(rules_of(obj, order))
            if obj.fill and not obj.stroke:
                covers.append((obj.bbox, order))
    runs = group_runs(letters)
    findings = []
    seen = set()

    def add(letter, kind, detail):
        key = (letter.run, kind, detail)
        if key in seen:
            return
        seen.add(key)
        x0, y0, x1, y1 = letter.box
        findings.append((kind, x0 * MM, (height - y1) * MM, run_text(runs[letter.run]), detail))

    def covered(rule, letter):
        # A box filled after the rule, over the letter, hides the rule there.
        return any(order > rule.order and box[0] - HAIR <= letter.body[0] and letter.body[2] <= box[2] + HAIR
                   and box[1] - HAIR <= letter.body[1] and letter.body[3] <= box[3] + HAIR for box, order in covers)

    def hidden(letter, later):
        # A letter drawn before an opaque box that covers it is not seen.
        return any(order > letter.order and order < later and meets(box, letter.body, 0) for box, order in covers)

    bodies = [l for l in letters if not l.mark]
    # Texts over texts: the bodies of two letters of different runs meet.
    bodies.sort(key=lambda l: l.body[1])
    for i, a in enumerate(bodies):
        for b in bodies[i + 1:]:
            if b.body[1] >= a.body[3] - HAIR:
                break
            if a.run == b.run or a.dot or b.dot or not meets(a.body, b.body):
                continue
            first, second = (a, b) if a.order < b.order else (b, a)
            if hidden(first, second.order):
                continue
            add(first, "overlap", 'under "%s"' % run_text(runs[second.run]))
    # Struck texts: a rule runs through a letter's body; an upright through one is a text out of its box.
    for letter in bodies:
        if letter.dot:
            continue
        for rule in rules:
            if not segment_meets(rule, letter.body) or covered(rule, letter):
                continue
            if rule.dashed and rule.level() and rule.p[1] <= letter.body[1] + (letter.body[3] - letter.body[1]) / 2:
                continue  # a value written on its dotted line
            # A rule along the letter's baseline strikes it; one across it is a box's edge that the text runs past.
            across = rule.upright() if letter.upright else rule.level()
            kind = "out of its box" if across else "struck"
            what = "upright" if rule.upright() else "rule" if rule.level() else "line"
            add(letter, kind, "by the %s from %.1f, %.1f to %.1f, %.1f mm" % (
                what, rule.p[0] * MM, (height - rule.p[1]) * MM, rule.q[0] * MM, (height - rule.q[1]) * MM))
            break
    return findings


def check(path):
    manager = PDFResourceManager()
    device = Recorder(manager)
    interpreter = Interpreter(manager, device)
    heights = []
    with open(path, "rb") as stream:
        for page in PDFPage.get_pages(stream):
            heights.append(page.mediabox[3] - page.mediabox[1])
            interpreter.process_page(page)
    out = []
    for number, (objects, height) in enumerate(zip(device.pages, heights), start=1):
        for kind, x, y, text, detail in check_page(objects, height):
            out.append('%s\tpage %d\t%.1f, %.1f mm\t%s\t"%s"\t%s' % (path, number, x, y, kind, text, detail))
    return out


def main():
    found = False
    for path in sys.argv[1:]:
        for line in check(path):
            print(line)
            found = True
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
