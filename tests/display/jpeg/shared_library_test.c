/* Loads libtanzuri-jpeg as another program would, through dlopen, and
 * decodes pictures through its four functions.
 * Arguments: the library's path, then resources/pictures/background.jpg. */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <jpeglib.h>

#include "display/jpeg/tanzuri_jpeg.h"

/* Checks add to this count, and main turns any nonzero total into exit status 1. */
static int failures = 0;
/* A failed check is counted and the test runs on, which is why the reads of pixels and bitmap in
   main have their own null guards. The do/while (0) makes the macro a single statement, usable
   under an if without braces. */
#define CHECK(condition)                                                            \
    do {                                                                            \
        if (!(condition)) {                                                         \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                             \
        }                                                                           \
    } while (0)

/* These types must match the declarations in tanzuri_jpeg.h by hand: dlsym returns an untyped
   address, so the compiler cannot notice a mismatch. */
typedef TanzuriProgressProc (*SetProgressProcFn)(TanzuriProgressProc);
typedef uint8_t* (*LoadJPGFileFn)(const char*, TanzuriJpegSize*);
typedef uint8_t* (*LoadJPGResourceFn)(TanzuriModule*, const char*, uint32_t, TanzuriJpegSize*);
typedef TanzuriBitmap* (*CreateCompatibleDDBFn)(TanzuriDrawingContext*, const TanzuriJpegSize*, uint8_t*);
typedef void (*DeleteBitmapFn)(TanzuriBitmap*);

/* Exits at once instead of counting a failure, because main would go on to call through the null
   pointer. */
static void* Find(void* library, const char* name) {
    void* symbol = dlsym(library, name);
    if (!symbol) {
        fprintf(stderr, "no %s in the library\n", name);
        exit(1);
    }
    return symbol;
}

static unsigned ranges, rows;
static uint32_t rangeValue;

/* Keeps the value of the latest 256 call, and counts a 257 call only when its value is 0. For the
   two-row picture main expects one 256 call and two counted 257 calls. */
static void CountProgress(uint32_t code, uint32_t value) {
    if (code == 256) {
        ++ranges;
        rangeValue = value;
    } else if (code == 257 && value == 0) {
        ++rows;
    }
}

/* JPEG is lossy, so a decoded sample may be off by one: 254 passes for 255, 253 does not. */
static int Near(int actual, int expected) { return abs(actual - expected) <= 1; }

/* A pure red picture, without chroma subsampling so it comes back red. */
static void WriteRedJpeg(FILE* file, int width, int height) {
    struct jpeg_compress_struct cinfo;
    struct jpeg_error_mgr err;
    /* Holds 64 RGB pixels, so width must not exceed 64. */
    unsigned char row[3 * 64];
    int x;
    for (x = 0; x < width; ++x) {
        row[3 * x] = 255;
        row[3 * x + 1] = 0;
        row[3 * x + 2] = 0;
    }
    /* The error manager must be in place before jpeg_create_compress, which already reports its
       errors through it. */
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = (JDIMENSION)width;
    cinfo.image_height = (JDIMENSION)height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    /* Picks defaults from in_color_space and fills in comp_info, so it has to follow the former
       and precede the sampling factors. */
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    /* The defaults sample luma 2x2 against 1x1 for chroma; lowering luma to 1x1 gives every
       component full resolution. */
    cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    /* jpeg_write_scanlines advances next_scanline, which ends the loop; the same row serves for
       the whole picture. */
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rowPointer = row;
        jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
}

/* Gives -1 when the file cannot be opened or measured, which main's check for a positive length
   catches. */
static long FileLength(const char* path) {
    long length = -1;
    FILE* file = fopen(path, "rb");
    if (file && fseek(file, 0, SEEK_END) == 0) length = ftell(file);
    if (file) fclose(file);
    return length;
}

int main(int argc, char** argv) {
    void* library;
    SetProgressProcFn setProgressProc;
    LoadJPGFileFn loadFile;
    LoadJPGResourceFn loadResource;
    CreateCompatibleDDBFn createDdb;
    DeleteBitmapFn deleteBitmap;
    void* symbol;
    char path[] = "/tmp/tanzuri-jpeg-c-XXXXXX";
    int fd;
    FILE* file;
    TanzuriJpegSize size = {-1, -1};
    uint8_t* pixels;
    TanzuriBitmap* bitmap;
    long backgroundLength;

    if (argc != 3) {
        fprintf(stderr, "usage: %s LIBRARY BACKGROUND_JPG\n", argv[0]);
        return 2;
    }
    /* RTLD_NOW resolves the library's undefined functions here, so a missing dependency fails at
       load and not in a later call. */
    library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    /* ISO C has no cast from an object pointer to a function pointer. */
    symbol = Find(library, "SetProgressProc");
    /* Copying the bytes relies on object and function pointers having the same size, as dlsym
       itself requires. */
    memcpy(&setProgressProc, &symbol, sizeof symbol);
    symbol = Find(library, "LoadJPGFile");
    memcpy(&loadFile, &symbol, sizeof symbol);
    symbol = Find(library, "LoadJPGResource");
    memcpy(&loadResource, &symbol, sizeof symbol);
    symbol = Find(library, "CreateCompatibleDDB");
    memcpy(&createDdb, &symbol, sizeof symbol);
    symbol = Find(library, "TanzuriDeleteBitmap");
    memcpy(&deleteBitmap, &symbol, sizeof symbol);
    /* The C++ underneath stays inside. */
    CHECK(dlsym(library, "_Z10DecodeJpegR10JpegDecode") == NULL);

    /* The setter must return the procedure now installed, not the previous one, which would be
       NULL here. */
    CHECK(setProgressProc(CountProgress) == CountProgress);

    /* Rewrites the X's inside path, which is therefore an array and not a pointer to a literal. */
    fd = mkstemp(path);
    CHECK(fd >= 0);
    file = fdopen(fd, "wb");
    WriteRedJpeg(file, 5, 2);
    /* Flushes the stream, so loadFile finds the complete picture on disk. */
    fclose(file);

    pixels = loadFile(path, &size);
    unlink(path);
    CHECK(pixels != NULL);
    CHECK(size.width == 5 && size.height == 2);
    CHECK(ranges == 1 && rangeValue == (2u << 16) && rows == 2);
    if (pixels) {
        /* Blue, green, red; the second row starts at byte 16. */
        CHECK(Near(pixels[0], 0) && Near(pixels[1], 0) && Near(pixels[2], 255));
        /* Five pixels take 15 bytes and one byte of padding, hence the 16. */
        CHECK(Near(pixels[16], 0) && Near(pixels[17], 0) && Near(pixels[18], 255));
    }
    /* The buffer is handed over here; the test neither reads nor frees it afterwards. */
    bitmap = createDdb(NULL, &size, pixels);
    CHECK(bitmap != NULL);
    if (bitmap) {
        CHECK(bitmap->width == 5 && bitmap->height == 2);
        /* Bitmap rows have no padding: index 9 is 1 * 5 + 4, the last pixel of the second row. Red
           sits above bit 16, so 0xFF0000 passes. */
        CHECK(Near((int)(bitmap->pixels[9] >> 16), 255) && (bitmap->pixels[9] & 0xFFFF) <= 0x0101);
        deleteBitmap(bitmap);
    }

    /* A missing file: nothing, and the size pair untouched. */
    size.width = size.height = -1;
    CHECK(loadFile("/nonexistent/tanzuri.jpg", &size) == NULL);
    CHECK(size.width == -1 && size.height == -1);

    /* The picture built into the library, with no progress procedure. */
    CHECK(setProgressProc(NULL) == NULL);
    /* Clears the counts of the first decode, so that zero later proves no progress call was made. */
    ranges = rows = 0;
    backgroundLength = FileLength(argv[2]);
    CHECK(backgroundLength > 0);
    /* A length one byte too long must be refused; the exact length follows. */
    CHECK(loadResource(NULL, "IDJ_DEF_BCKG", (uint32_t)backgroundLength + 1, &size) == NULL);
    pixels = loadResource(NULL, "IDJ_DEF_BCKG", (uint32_t)backgroundLength, &size);
    CHECK(pixels != NULL);
    CHECK(size.width == 800 && size.height == 600);
    CHECK(ranges == 0 && rows == 0);
    /* A size pair that does not describe the buffer: no picture, buffer freed. */
    size.height = 601;
    CHECK(createDdb(NULL, &size, pixels) == NULL);
    /* Passes NULL because the refusal just before has already used up pixels. */
    CHECK(createDdb(NULL, &size, NULL) == NULL);

    dlclose(library);
    if (failures) fprintf(stderr, "%d check(s) failed\n", failures);
    return failures ? 1 : 0;
}
