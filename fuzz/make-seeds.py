#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/: small valid files of every kind and
variant the readers know (made here byte by byte), and pieces of the demo content in content/."""
import os
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent
REPO = ROOT.parent
KEY = 0xB5


def out(target, name, data):
    d = ROOT / "corpus" / target
    d.mkdir(parents=True, exist_ok=True)
    (d / name).write_bytes(data)


def cp(text):
    return text.encode("cp1250")


def scramble(b):
    return bytes(x ^ KEY for x in b)


def crlf(lines):
    return b"".join(cp(l) + b"\r\n" for l in lines)


# ---- pictures
def info(w, h, bits, comp=0, colors=0, size=40):
    return struct.pack("<IiiHHIIiiII", size, w, h, 1, bits, comp, 0, 2835, 2835, colors, 0) + b"\0" * (size - 40)


def bmp(infoh, extra, pixels):
    off = 14 + len(infoh) + len(extra)
    return b"BM" + struct.pack("<IHHI", off + len(pixels), 0, 0, off) + infoh + extra + pixels


def palette(n):
    return b"".join(struct.pack("<BBBB", (i * 37) & 255, (i * 71) & 255, (i * 13) & 255, 0) for i in range(n))


def rows(w, h, bits, fill):
    stride = (w * bits + 31) // 32 * 4
    return bytes((fill + i) & 255 for i in range(stride * h))


bmps = {
    "24bit": bmp(info(5, 3, 24), b"", rows(5, 3, 24, 1)),
    "24bit-topdown": bmp(info(3, -2, 24), b"", rows(3, 2, 24, 9)),
    "8bit": bmp(info(5, 3, 8, 0, 16), palette(16), rows(5, 3, 8, 0)),
    "4bit": bmp(info(7, 2, 4, 0, 16), palette(16), rows(7, 2, 4, 0)),
    "1bit": bmp(info(9, 2, 1, 0, 2), palette(2), rows(9, 2, 1, 0x55)),
    "16bit-555": bmp(info(4, 2, 16), b"", rows(4, 2, 16, 3)),
    "16bit-565": bmp(info(4, 2, 16, 3), struct.pack("<III", 0xF800, 0x07E0, 0x001F), rows(4, 2, 16, 3)),
    "32bit": bmp(info(3, 3, 32), b"", rows(3, 3, 32, 7)),
    "32bit-v5-alpha": bmp(info(2, 2, 32, 3, 0, 124)[:40] + struct.pack("<IIII", 0xFF0000, 0xFF00, 0xFF, 0xFF000000)
                          + b"\0" * (124 - 56), b"", rows(2, 2, 32, 5)),
    "rle8": bmp(info(6, 3, 8, 1, 4), palette(4),
                bytes([3, 1, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 1, 2, 3, 0, 0, 6, 2, 0, 1])),
    "rle4": bmp(info(6, 2, 4, 2, 4), palette(4), bytes([4, 0x12, 0, 4, 0x23, 0x10, 0, 0, 6, 0x30, 0, 1])),
    "core-header": b"BM" + struct.pack("<IHHI", 14 + 12 + 6 + 8, 0, 0, 14 + 12 + 6)
                   + struct.pack("<IHHHH", 12, 2, 2, 1, 1) + b"\0\0\0\xff\xff\xff" + b"\x80\0\0\0\x40\0\0\0",
}
for name, data in bmps.items():
    out("bmp", name + ".bmp", data)


def cur(image, hx, hy, w, h):
    return struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", w, h, 0, 0, hx, hy, len(image), 22) + image


def cur_image(w, h, bits, colors=0):
    pal = palette(colors) if colors else b""
    mask = (w + 31) // 32 * 4 * h
    return info(w, 2 * h, bits, 0, colors) + pal + rows(w, h, bits, 11) + bytes(0x0F for _ in range(mask))


def png(w, h):
    raw = b"".join(b"\0" + bytes((x * 40 + y * 7) & 255 for x in range(w * 4)) for y in range(h))

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


out("cur", "32bit.cur", cur(cur_image(4, 4, 32), 1, 2, 4, 4))
out("cur", "24bit.cur", cur(cur_image(3, 3, 24), 0, 0, 3, 3))
out("cur", "8bit.cur", cur(cur_image(4, 2, 8, 8), 3, 1, 4, 2))
out("cur", "1bit.cur", cur(cur_image(8, 4, 1, 2), 4, 4, 8, 4))
out("cur", "png.cur", cur(png(3, 3), 1, 1, 3, 3))
for f in sorted((REPO / "build" / "demo" / "media" / "cur").glob("*.cur")):
    out("cur", "demo-" + f.name, f.read_bytes())


# ---- sounds
def wav(tag, channels, rate, bits, samples, extra_chunks=b"", extensible=False):
    block = channels * bits // 8
    if extensible:
        fmt = struct.pack("<HHIIHHHHI", 0xFFFE, channels, rate, rate * block, block, bits, 22, bits, 3) \
              + struct.pack("<H", tag) + b"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71"
    else:
        fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * block, block, bits)
    body = b"WAVE" + extra_chunks + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack(
        "<I", len(samples)) + samples
    return b"RIFF" + struct.pack("<I", len(body)) + body


out("wav", "pcm8-mono.wav", wav(1, 1, 8000, 8, bytes(range(64))))
out("wav", "pcm16-stereo.wav", wav(1, 2, 22050, 16, bytes(range(128))))
out("wav", "pcm24.wav", wav(1, 1, 44100, 24, bytes(range(96))))
out("wav", "float32.wav", wav(3, 1, 48000, 32, struct.pack("<8f", 0, .5, 1, -1, -.5, .25, 0, .1)))
out("wav", "extensible.wav", wav(1, 2, 44100, 16, bytes(range(64)), extensible=True))
out("wav", "with-list.wav", wav(1, 1, 11025, 8, bytes(range(33)), b"LIST\x05\x00\x00\x00INFOa\x00"))
for f in sorted((REPO / "build" / "demo" / "media" / "sound").glob("*.wav")):
    out("wav", "demo-" + f.name, f.read_bytes())

# ---- content
content = {}
for name in ("test", "spoj", "spr"):
    p = REPO / "content" / (name + ".txt")
    if p.exists():
        text = p.read_text(encoding="utf-8-sig").replace("\r\n", "\n")
        content[name] = text.split("\n")
for name, lines in content.items():
    # The first section or two: small files that still hold whole sections.
    cut = [i for i, l in enumerate(lines) if l.startswith("[")]
    piece = lines[: cut[2] if len(cut) > 2 else len(lines)]
    data = crlf(piece)
    out("content_text", name + ".dat", bytes([1]) + scramble(data))
    out("content_text", name + "-plain", bytes([0]) + data)
    pick = {"test": 0, "spoj": 1, "spr": 2}[name]
    out("content_check", name + ".dat", bytes([pick]) + scramble(data))
    out("content_check", name + ".txt", bytes([pick | 8]) + "\n".join(piece).encode("utf-8"))


def num3(v):
    return "%03d" % v


maps = ["[1]", "B", "mapa1.bmp", "Nájdi na mape"] + [num3(50 + 20 * k) + " " + num3(60 + 10 * k) + " Miesto %d" % k for k in range(6)]
maps += ["[2]", "V", "mapa2.bmp", "Ktoré mesto je"] + [
    "%s %s 20 20 %s %s Mesto %d" % (num3(40 + 30 * k), num3(50 + 10 * k), num3(50 + 30 * k), num3(60 + 10 * k), k) for k in range(4)]
maps += ["[3]", "P", "mapa3.bmp", "Vyfarbi"] + [num3(100 + 9 * k) + " " + num3(120 + 5 * k) + " Oblasť %d" % k for k in range(5)]
maps += ["[4]", "W", "mapa4.bmp", "Kde leží"] + [num3(30 + 25 * k) + " " + num3(90 + 5 * k) + " Rieka %d" % k for k in range(5)]
photos = ["[3-4]", "O"]
for k in range(6):
    photos += ["Čo je na fotografii %d?" % k, "Viedeň", "Varšava", "Mníchov", "foto%d.jpg" % k]
out("picture_tasks", "maps", bytes([5]) + crlf(maps))
out("picture_tasks", "photos", bytes([3]) + crlf(photos))
out("picture_tasks", "both", bytes([9]) + crlf(maps + photos))
out("content_check", "16.dat", bytes([7]) + scramble(crlf(maps)))
out("content_check", "obr.dat", bytes([3]) + scramble(crlf(photos)))

tab = ["[1-1-t]", "Eva Nová|18|2|1", "Ján|10|10|3"] + ["|0|0|0"] * 8 + ["[3-4-o]", "Mária|20|0|1"] + ["|0|0|0"] * 9
out("store", "tab", bytes([0]) + scramble(crlf(tab)))
out("store", "row", bytes([17]) + scramble(crlf(["[3-4-o]", "Peter Kováč|255|0|1"])))
out("content_check", "tab.dat", bytes([4]) + scramble(crlf(tab)))

grades = ["90|100|výborný", "75|89|chválitebný", "50|74|dobrý", "30|49|dostatočný", "0|29|nedostatočný"]
out("grades", "usual", crlf(grades))
out("grades", "gap", crlf(["90|100|", "75|85|", "50|74|", "30|49|", "0|29|"]))
out("content_check", "znamky.dat", bytes([5]) + crlf(grades))

out("settings", "plain", b"[OBK]\nCD=/usr/share/kvorana/media/\nHD=/tmp/\n")
out("settings", "windows", b"[obk]\r\nCD=C:\\KVORANA\\\r\nHD=/tmp\r\n; komentar\r\n")
out("settings", "other-sections", b"[INE]\nX=1\n[OBK]\nHD = /tmp/\nCD = /m\n")

# ---- photos: JPEG seeds are made by the test program's encoder (fuzz/corpus/jpeg holds them ready).
