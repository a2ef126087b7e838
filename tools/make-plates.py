#!/usr/bin/env python3
"""Converts the plate-boundary model PB2002 (tools/plates/) into data/plates.dat.

Usage: tools/make-plates.py [SOURCE_DIR] [OUTPUT]

The output, all numbers little-endian:
  8 bytes   "VPLATES1"
  uint32    segment count S
  uint32    point count P
  S times   5 bytes of the segment's title (the two plates and, at byte 3, the
            side that subducts: "/" the right plate, "\\" the left, "-" none),
            1 byte 0, uint16 the segment's point count (2 at the least)
  P times   int32 longitude, int32 latitude, in 1/100,000 degree, longitudes
            in [-180, 180), segment after segment
  P - S     one byte per step between adjacent points of a segment, its class:
            0 SUB, 1 OSR, 2 OTF, 3 OCB, 4 CRB, 5 CTF, 6 CCB

Each step of the steps file is checked against the points it joins, so the
two files cannot drift apart unnoticed.
"""
import os
import struct
import sys

CLASSES = ["SUB", "OSR", "OTF", "OCB", "CRB", "CTF", "CCB"]
UNITS = 100_000


def fail(message):
    sys.exit(f"make-plates: {message}")


def normalised(longitude):
    return (longitude + 180.0) % 360.0 - 180.0


def read_segments(path):
    segments = []
    title, points = None, []
    with open(path, encoding="ascii") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\r\n")
            if title is None:
                if len(line) < 5 or line[2] not in "-/\\":
                    fail(f"{path}:{number}: no segment title")
                title = line[:5]
            elif line.startswith("***"):
                if len(points) < 2:
                    fail(f"{path}:{number}: a segment of fewer than two points")
                segments.append((title, points))
                title, points = None, []
            else:
                longitude, latitude = (float(field) for field in line.split(","))
                points.append((normalised(longitude), latitude))
    if title is not None:
        fail(f"{path}: the last segment has no end")
    return segments


def read_steps(path):
    steps = []
    with open(path, encoding="ascii") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\r\n")
            step_class = line[92:95]
            if step_class not in CLASSES:
                fail(f"{path}:{number}: unknown step class {step_class!r}")
            steps.append({
                "continues": line[5] == ":",
                "plates": line[6:11],
                "start": (float(line[12:20]), float(line[21:28])),
                "class": CLASSES.index(step_class),
            })
    return steps


def close(a, b):
    across = abs(normalised(a[0] - b[0]))
    return across <= 0.002 and abs(a[1] - b[1]) <= 0.002


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "plates")
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "data", "plates.dat")
    segments = read_segments(os.path.join(source, "PB2002_boundaries.dig.txt"))
    steps = read_steps(os.path.join(source, "PB2002_steps.dat.txt"))

    classes = []
    position = 0
    for title, points in segments:
        for index in range(len(points) - 1):
            if position >= len(steps):
                fail("fewer steps than the segments need")
            step = steps[position]
            if step["continues"] != (index > 0) or step["plates"] not in (title, title[:2] + "-" + title[3:]):
                fail(f"step {position + 1} does not begin where segment {title} needs it")
            if not close(step["start"], points[index]):
                fail(f"step {position + 1} starts away from point {index + 1} of segment {title}")
            classes.append(step["class"])
            position += 1
    if position != len(steps):
        fail(f"{len(steps) - position} steps left over")

    blob = bytearray(b"VPLATES1")
    blob += struct.pack("<II", len(segments), sum(len(points) for _, points in segments))
    for title, points in segments:
        blob += title.encode("ascii") + b"\0" + struct.pack("<H", len(points))
    for _, points in segments:
        for longitude, latitude in points:
            blob += struct.pack("<ii", round(longitude * UNITS), round(latitude * UNITS))
    blob += bytes(classes)
    with open(output, "wb") as out:
        out.write(blob)
    counts = ", ".join(f"{classes.count(i)} {name}" for i, name in enumerate(CLASSES))
    print(f"{output}: {len(segments)} segments, {len(blob)} bytes; steps {counts}")


if __name__ == "__main__":
    main()
