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

typedef TanzuriProgressProc (*SetProgressProcFn)(TanzuriProgressProc);
typedef uint8_t* (*LoadJPGFileFn)(const char*, TanzuriJpegSize*);
typedef uint8_t* (*LoadJPGResourceFn)(TanzuriModule*, const char*, uint32_t, TanzuriJpegSize*);
typedef TanzuriBitmap* (*CreateCompatibleDDBFn)(TanzuriDrawingContext*, const TanzuriJpegSize*, uint8_t*);
typedef int (*FreePixelsFn)(uint8_t*);
typedef const char* (*LoadMessageFn)(void);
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

static int StartsWith(const char* text, const char* start) { return strncmp(text, start, strlen(start)) == 0; }

/* Standard error goes to a file while the library runs, to see that it writes nothing there. */
static int savedStderr = -1;
static char stderrPath[] = "/tmp/tanzuri-jpeg-stderr-XXXXXX";

static void CaptureStderr(void) {
    int fd = mkstemp(stderrPath);
    CHECK(fd >= 0);
    fflush(stderr);
    savedStderr = dup(2);
    dup2(fd, 2);
    close(fd);
}

/* The bytes written there, shown again on the real standard error. */
static long ReleaseStderr(void) {
    char text[4096];
    size_t length = 0;
    FILE* captured;
    fflush(stderr);
    dup2(savedStderr, 2);
    close(savedStderr);
    captured = fopen(stderrPath, "rb");
    if (captured) {
        length = fread(text, 1, sizeof text, captured);
        fclose(captured);
    }
    unlink(stderrPath);
    fwrite(text, 1, length, stderr);
    return captured ? (long)length : -1;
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

/* A red picture in the file, its last cut bytes cut off. */
static void WriteFile(const char* path, int width, int height, long cut) {
    FILE* file = fopen(path, "wb");
    CHECK(file != NULL);
    if (!file) return;
    WriteRedJpeg(file, width, height);
    fclose(file);
    if (cut > 0) CHECK(truncate(path, FileLength(path) - cut) == 0);
}

/* ISO C has no cast from an object pointer to a function pointer. */
#define FIND(library, function, name)                \
    do {                                             \
        void* symbol = Find(library, name);          \
        memcpy(&(function), &symbol, sizeof symbol); \
    } while (0)

int main(int argc, char** argv) {
    void* library;
    SetProgressProcFn setProgressProc;
    LoadJPGFileFn loadFile;
    LoadJPGResourceFn loadResource;
    CreateCompatibleDDBFn createDdb;
    FreePixelsFn freePixels;
    LoadMessageFn loadMessage;
    DeleteBitmapFn deleteBitmap;
    char path[] = "/tmp/tanzuri-jpeg-c-XXXXXX";
    int fd;
    FILE* file;
    TanzuriJpegSize size = {-1, -1};
    uint8_t* pixels;
    TanzuriBitmap* bitmap;
    long backgroundLength;
    uint8_t* foreign;
    uint8_t onStack[16];
    char picturePath[] = "/tmp/tanzuri-jpeg-c-XXXXXX";

    if (argc != 3) {
        fprintf(stderr, "usage: %s LIBRARY BACKGROUND_JPG\n", argv[0]);
        return 2;
    }
    library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    /* The checks up to the buffers' hand-backs call the older names; those after, the prefixed ones. */
    FIND(library, setProgressProc, "SetProgressProc");
    FIND(library, loadFile, "LoadJPGFile");
    FIND(library, loadResource, "LoadJPGResource");
    FIND(library, createDdb, "CreateCompatibleDDB");
    FIND(library, freePixels, "TanzuriFreePixels");
    FIND(library, loadMessage, "TanzuriLoadMessage");
    FIND(library, deleteBitmap, "TanzuriDeleteBitmap");
    /* The C++ underneath stays inside. */
    CHECK(dlsym(library, "_Z10DecodeJpegR10JpegDecode") == NULL);

    CHECK(setProgressProc(CountProgress) == CountProgress);

    fd = mkstemp(path);
    CHECK(fd >= 0);
    file = fdopen(fd, "wb");
    WriteRedJpeg(file, 5, 2);
    fclose(file);

    pixels = loadFile(path, &size);
    unlink(path);
    CHECK(pixels != NULL);
    CHECK(size.width == 5 && size.height == 2);
    CHECK(ranges == 1 && rangeValue == (2u << 16) && rows == 2);
    if (pixels) {
        /* Blue, green, red; the second row starts at byte 16. */
        CHECK(Near(pixels[0], 0) && Near(pixels[1], 0) && Near(pixels[2], 255));
        CHECK(Near(pixels[16], 0) && Near(pixels[17], 0) && Near(pixels[18], 255));
    }
    bitmap = createDdb(NULL, &size, pixels);
    CHECK(bitmap != NULL);
    if (bitmap) {
        CHECK(bitmap->width == 5 && bitmap->height == 2);
        CHECK(Near((int)(bitmap->pixels[9] >> 16), 255) && (bitmap->pixels[9] & 0xFFFF) <= 0x0101);
        deleteBitmap(bitmap);
    }

    /* A missing file: nothing, and the size pair untouched. */
    size.width = size.height = -1;
    CHECK(loadFile("/nonexistent/tanzuri.jpg", &size) == NULL);
    CHECK(size.width == -1 && size.height == -1);

    /* The picture built into the library, with no progress procedure. */
    CHECK(setProgressProc(NULL) == NULL);
    ranges = rows = 0;
    backgroundLength = FileLength(argv[2]);
    CHECK(backgroundLength > 0);
    CHECK(loadResource(NULL, "IDJ_DEF_BCKG", (uint32_t)backgroundLength + 1, &size) == NULL);
    pixels = loadResource(NULL, "IDJ_DEF_BCKG", (uint32_t)backgroundLength, &size);
    CHECK(pixels != NULL);
    CHECK(size.width == 800 && size.height == 600);
    CHECK(ranges == 0 && rows == 0);
    /* A size pair that does not describe the buffer: no picture, buffer freed. */
    size.height = 601;
    CHECK(createDdb(NULL, &size, pixels) == NULL);
    CHECK(createDdb(NULL, &size, NULL) == NULL);

    FIND(library, loadFile, "TanzuriLoadJPGFile");
    FIND(library, loadResource, "TanzuriLoadJPGResource");
    FIND(library, createDdb, "TanzuriCreateCompatibleDDB");
    FIND(library, setProgressProc, "TanzuriSetProgressProc");
    CHECK(setProgressProc(NULL) == NULL);

    /* Length 0 is the whole resource; a short length warns of the cut. */
    pixels = loadResource(NULL, "IDJ_DEF_BCKG", 0, &size);
    CHECK(pixels != NULL && size.width == 800 && size.height == 600);
    CHECK(strcmp(loadMessage(), "") == 0);
    CHECK(freePixels(pixels) == 1);
    pixels = loadResource(NULL, "IDJ_DEF_BCKG", (uint32_t)backgroundLength / 2, &size);
    CHECK(pixels != NULL);
    CHECK(StartsWith(loadMessage(), "Premature end of JPEG file"));
    CHECK(freePixels(pixels) == 1);
    CHECK(loadResource(NULL, "NO_SUCH_PICTURE", 0, &size) == NULL);

    /* Only a buffer the library handed out, and only once, is taken back. */
    fd = mkstemp(picturePath);
    CHECK(fd >= 0);
    close(fd);
    WriteFile(picturePath, 5, 2, 0);
    pixels = loadFile(picturePath, &size);
    CHECK(pixels != NULL);
    CHECK(createDdb(NULL, &size, pixels + 4) == NULL);
    CHECK(freePixels(pixels + 1) == 0);
    bitmap = createDdb(NULL, &size, pixels);
    CHECK(bitmap != NULL);
    if (bitmap) deleteBitmap(bitmap);
    CHECK(createDdb(NULL, &size, pixels) == NULL);
    CHECK(freePixels(pixels) == 0);
    pixels = loadFile(picturePath, &size);
    CHECK(freePixels(pixels) == 1);
    CHECK(freePixels(pixels) == 0);
    CHECK(createDdb(NULL, &size, pixels) == NULL);
    /* Memory of the caller's own stays the caller's. */
    foreign = malloc(16);
    CHECK(createDdb(NULL, &size, foreign) == NULL);
    CHECK(freePixels(foreign) == 0);
    free(foreign);
    memset(onStack, 0, sizeof onStack);
    CHECK(createDdb(NULL, &size, onStack) == NULL);
    CHECK(freePixels(NULL) == 0);

    /* Nothing on standard error: a truncated file and a file that is no JPEG
     * leave their messages for the caller to ask for. */
    CaptureStderr();
    WriteFile(picturePath, 64, 64, 20);
    pixels = loadFile(picturePath, &size);
    CHECK(pixels != NULL && size.width == 64 && size.height == 64);
    CHECK(strcmp(loadMessage(), "Premature end of JPEG file\n") == 0);
    freePixels(pixels);
    file = fopen(picturePath, "wb");
    if (file) {
        fputs("GIF89a", file);
        fclose(file);
    }
    CHECK(loadFile(picturePath, &size) == NULL);
    CHECK(strcmp(loadMessage(), "Not a JPEG file: starts with 0x47 0x49\n") == 0);
    CHECK(loadFile("/nonexistent/tanzuri.jpg", &size) == NULL);
    CHECK(strcmp(loadMessage(), "") == 0);
    CHECK(ReleaseStderr() == 0);
    unlink(picturePath);

    dlclose(library);
    if (failures) fprintf(stderr, "%d check(s) failed\n", failures);
    return failures ? 1 : 0;
}
