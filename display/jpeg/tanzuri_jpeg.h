/* The JPEG loader for other programs, as a C interface of libtanzuri-jpeg.
 *
 * A pixel buffer holds the rows top first, 3 bytes a pixel (blue, green,
 * red), each row padded to a multiple of 4 bytes.
 *
 * Who frees what:
 * - A pixel buffer from TanzuriLoadJPGFile or TanzuriLoadJPGResource is
 *   handed back to the library exactly once: to TanzuriCreateCompatibleDDB,
 *   which makes a picture of it and frees it whether or not it succeeds, or
 *   to TanzuriFreePixels, which only frees it. It comes from the library's
 *   own bookkeeping: never pass it to free().
 * - Anything else handed back (a pointer the library did not return, one
 *   inside a buffer, a buffer already handed back) is refused: null or 0 is
 *   returned and nothing is freed.
 * - A TanzuriBitmap belongs to the caller: release it with
 *   TanzuriDeleteBitmap. A module from TanzuriOpenModule: TanzuriCloseModule.
 *
 * The library writes nothing to standard output or standard error; the
 * decoder's message about the last load is TanzuriLoadMessage. The loaders
 * share one decoder, one progress procedure and that message: never call
 * them from two threads at once.
 *
 * The names without the Tanzuri prefix are the same functions under the
 * names older callers use; define TANZURI_JPEG_NO_SHORT_NAMES before
 * including this header to leave them undeclared. */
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
TANZURI_JPEG_API TanzuriProgressProc TANZURI_JPEG_CALL TanzuriSetProgressProc(TanzuriProgressProc procedure);

/* Null when the file cannot be opened or is no regular file, on a decoder
 * error or with no memory. size, when given, gets the picture's size as soon
 * as the header is read. */
TANZURI_JPEG_API uint8_t* TANZURI_JPEG_CALL TanzuriLoadJPGFile(const char* path, TanzuriJpegSize* size);

/* The "JPEG" resource of that name in the module; a null module means the
 * pictures built into the library (IDJ_DEF_BCKG, JPG_END). length 0 decodes
 * the whole resource; any other length decodes that many bytes of it, and
 * one past its end gives null. A picture cut short by a short length is
 * completed as the decoder completes it, with a warning in
 * TanzuriLoadMessage. */
TANZURI_JPEG_API uint8_t* TANZURI_JPEG_CALL TanzuriLoadJPGResource(TanzuriModule* module, const char* name,
                                                                   uint32_t length, TanzuriJpegSize* size);

/* A picture of the buffer, or null when size does not describe it; the
 * buffer is freed either way. A buffer the library does not hold for the
 * caller is refused: null, and nothing freed. */
TANZURI_JPEG_API TanzuriBitmap* TANZURI_JPEG_CALL TanzuriCreateCompatibleDDB(TanzuriDrawingContext* context,
                                                                             const TanzuriJpegSize* size,
                                                                             uint8_t* pixels);

/* Frees a buffer from a loader without making a picture of it: 1, or 0 for
 * a pointer the library does not hold for the caller (nothing is freed). */
TANZURI_JPEG_API int TanzuriFreePixels(uint8_t* pixels);

/* What the decoder said about the last load: its error, else its first
 * warning (such as "Premature end of JPEG file"), each ending in "\n"; empty
 * when it said nothing or the input could not be found or opened. Valid
 * until the next load. */
TANZURI_JPEG_API const char* TanzuriLoadMessage(void);

/* Null when the file is not a readable module. */
TANZURI_JPEG_API TanzuriModule* TanzuriOpenModule(const char* path);
TANZURI_JPEG_API void TanzuriCloseModule(TanzuriModule* module);
TANZURI_JPEG_API void TanzuriDeleteBitmap(TanzuriBitmap* bitmap);

#ifndef TANZURI_JPEG_NO_SHORT_NAMES
TANZURI_JPEG_API TanzuriProgressProc TANZURI_JPEG_CALL SetProgressProc(TanzuriProgressProc procedure);
TANZURI_JPEG_API uint8_t* TANZURI_JPEG_CALL LoadJPGFile(const char* path, TanzuriJpegSize* size);
TANZURI_JPEG_API uint8_t* TANZURI_JPEG_CALL LoadJPGResource(TanzuriModule* module, const char* name, uint32_t length,
                                                            TanzuriJpegSize* size);
TANZURI_JPEG_API TanzuriBitmap* TANZURI_JPEG_CALL CreateCompatibleDDB(TanzuriDrawingContext* context,
                                                                      const TanzuriJpegSize* size, uint8_t* pixels);
#endif

#ifdef __cplusplus
}
#endif

#endif
