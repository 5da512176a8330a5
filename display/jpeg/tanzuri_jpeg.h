/* The JPEG loader for other programs, as a C interface of libtanzuri-jpeg.
 *
 * A pixel buffer holds the rows top first, 3 bytes a pixel (blue, green,
 * red), each row padded to a multiple of 4 bytes. It comes from the
 * library's own allocator: release it only by handing it to
 * CreateCompatibleDDB, which frees it in every case.
 *
 * Decoder errors are written to standard error, the message ending in
 * "\n", and the load returns null. The loaders share one decoder and one
 * progress procedure: never call them from two threads at once. */
#ifndef TANZURI_JPEG_H
#define TANZURI_JPEG_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define TANZURI_JPEG_CALL __stdcall
#define TANZURI_JPEG_API
#else
#define TANZURI_JPEG_CALL
#define TANZURI_JPEG_API __attribute__((visibility("default")))
#endif

/* Width then height, in pixels. */
typedef struct TanzuriJpegSize {
    int32_t width;
    int32_t height;
} TanzuriJpegSize;

/* Called with (256, height << 16) once before the first row, then with
 * (257, 0) after each row. */
typedef void(TANZURI_JPEG_CALL* TanzuriProgressProc)(uint32_t code, uint32_t value);

/* A tile-set module (a DLL read as data) opened by TanzuriOpenModule. */
typedef struct TanzuriModule TanzuriModule;

/* Accepted for the shape of the call and never read: there is one screen
 * format, so every picture is compatible with every context. */
typedef struct TanzuriDrawingContext TanzuriDrawingContext;

/* A picture in the screen's format: width * height pixels, top row first,
 * each 0x00RRGGBB. Release it with TanzuriDeleteBitmap. */
typedef struct TanzuriBitmap {
    int32_t width;
    int32_t height;
    uint32_t* pixels;
} TanzuriBitmap;

/* Registers the procedure (null: none) and returns it. */
TANZURI_JPEG_API TanzuriProgressProc TANZURI_JPEG_CALL SetProgressProc(TanzuriProgressProc procedure);

/* Null when the file cannot be opened, on a decoder error or with no memory.
 * size, when given, gets the picture's size as soon as the header is read. */
TANZURI_JPEG_API uint8_t* TANZURI_JPEG_CALL LoadJPGFile(const char* path, TanzuriJpegSize* size);

/* The "JPEG" resource of that name in the module; a null module means the
 * pictures built into the library (IDJ_DEF_BCKG, JPG_END). length must be
 * the resource's byte count; one past its end gives null. */
TANZURI_JPEG_API uint8_t* TANZURI_JPEG_CALL LoadJPGResource(TanzuriModule* module, const char* name, uint32_t length,
                                                            TanzuriJpegSize* size);

/* A picture of the buffer, or null when size does not describe it. */
TANZURI_JPEG_API TanzuriBitmap* TANZURI_JPEG_CALL CreateCompatibleDDB(TanzuriDrawingContext* context,
                                                                      const TanzuriJpegSize* size, uint8_t* pixels);

/* Null when the file is not a readable module. */
TANZURI_JPEG_API TanzuriModule* TanzuriOpenModule(const char* path);
TANZURI_JPEG_API void TanzuriCloseModule(TanzuriModule* module);
TANZURI_JPEG_API void TanzuriDeleteBitmap(TanzuriBitmap* bitmap);

#ifdef __cplusplus
}
#endif

#endif
