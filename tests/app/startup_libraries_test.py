"""The libraries the game loads before its window can open: SDL's add-on libraries stay out of it. SDL_ttf (with
FreeType, HarfBuzz and GLib) is opened with the first text, SDL_image and SDL_mixer are not used; linking any of
them again would cost every start its loading time without anything failing."""
import subprocess
import sys

binary = sys.argv[1]
out = subprocess.run(["ldd", binary], capture_output=True, text=True, check=True).stdout
loaded = [line.split()[0] for line in out.splitlines() if line.strip()]
if not any(name.startswith("libSDL2-2.0.so") for name in loaded):
    sys.exit("ldd did not list SDL itself:\n" + out)
unwanted = [name for name in loaded
            if name.startswith(("libSDL2_ttf", "libSDL2_image", "libSDL2_mixer", "libharfbuzz", "libfreetype"))]
if unwanted:
    sys.exit("loaded at start: " + ", ".join(unwanted))
print("%d libraries at start, none of SDL's add-on libraries" % len(loaded))
