/* Someone else's program, built against an installed libtanzuri-jpeg
 * through pkg-config. Arguments: FILE.jpg MODULE NAME LENGTH, where MODULE
 * is a tile-set module's path, or "-" for the pictures built into the
 * library. Decodes the file and the module's JPEG resource NAME of LENGTH
 * bytes and prints both sizes: "WxH WxH". */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <tanzuri_jpeg.h>

/* The picture's size, or 0x0 when the buffer does not make a picture. */
static TanzuriJpegSize Picture(uint8_t* pixels, TanzuriJpegSize size) {
    TanzuriJpegSize none = {0, 0};
    TanzuriBitmap* bitmap = pixels ? CreateCompatibleDDB(NULL, &size, pixels) : NULL;
    if (!bitmap) return none;
    size.width = bitmap->width;
    size.height = bitmap->height;
    TanzuriDeleteBitmap(bitmap);
    return size;
}

int main(int argc, char** argv) {
    TanzuriJpegSize size = {0, 0}, file, resource;
    TanzuriModule* module = NULL;
    if (argc != 5) {
        fprintf(stderr, "usage: %s FILE.jpg MODULE NAME LENGTH\n", argv[0]);
        return 2;
    }
    file = Picture(LoadJPGFile(argv[1], &size), size);
    if (strcmp(argv[2], "-") != 0 && !(module = TanzuriOpenModule(argv[2]))) {
        fprintf(stderr, "%s: not a module\n", argv[2]);
        return 1;
    }
    resource = Picture(LoadJPGResource(module, argv[3], (uint32_t)strtoul(argv[4], NULL, 10), &size), size);
    if (module) TanzuriCloseModule(module);
    printf("%dx%d %dx%d\n", file.width, file.height, resource.width, resource.height);
    return file.width > 0 && resource.width > 0 ? 0 : 1;
}
