#!/usr/bin/env python3
"""Filters SDL controller mappings (stdin to stdout) down to devices that the SDL library
installed here does not already map itself.

SDL replaces its own mapping of a device with any mapping it is given for it, and the
community database often holds an older line for a pad that SDL maps better. Comment
lines pass through; the SDL version and the counts go to stderr.
"""
import ctypes
import sys

SDL_INIT_GAMECONTROLLER = 0x00002000


class Guid(ctypes.Structure):
    _fields_ = [("data", ctypes.c_uint8 * 16)]


class Version(ctypes.Structure):
    _fields_ = [("major", ctypes.c_uint8), ("minor", ctypes.c_uint8), ("patch", ctypes.c_uint8)]


def main():
    sdl = ctypes.CDLL("libSDL2-2.0.so.0")
    sdl.SDL_GetError.restype = ctypes.c_char_p
    sdl.SDL_JoystickGetGUIDFromString.argtypes = [ctypes.c_char_p]
    sdl.SDL_JoystickGetGUIDFromString.restype = Guid
    sdl.SDL_GameControllerMappingForGUID.argtypes = [Guid]
    sdl.SDL_GameControllerMappingForGUID.restype = ctypes.c_void_p
    sdl.SDL_free.argtypes = [ctypes.c_void_p]
    if sdl.SDL_Init(SDL_INIT_GAMECONTROLLER) != 0:
        sys.exit("SDL_Init: " + sdl.SDL_GetError().decode())
    version = Version()
    sdl.SDL_GetVersion(ctypes.byref(version))

    kept = dropped = 0
    for line in sys.stdin:
        line = line.rstrip("\n")
        if line.startswith("#") or not line.strip():
            print(line)
            continue
        guid = sdl.SDL_JoystickGetGUIDFromString(line.split(",", 1)[0].encode())
        built_in = sdl.SDL_GameControllerMappingForGUID(guid)
        if built_in:
            sdl.SDL_free(built_in)
            dropped += 1
        else:
            print(line)
            kept += 1
    sdl.SDL_Quit()
    print(f"SDL {version.major}.{version.minor}.{version.patch}: {kept} mappings kept, "
          f"{dropped} left to SDL's own", file=sys.stderr)


if __name__ == "__main__":
    main()
