/* A picture-import plug-in for the tests: it reads "QTNY" pictures, a tiny
   format of our own (the magic, width and height as 16-bit words, the bits
   per pixel as a byte, a colour table of 2^bits entries for up to 8 bits,
   then the rows bottom-up as a device-independent bitmap stores them).
   Each variant is this file built with one of the VARIANT_ names. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "platform/plugin_abi.h"

/* The liar reads pictures of its own, so that no other variant decodes them. */
#if defined(VARIANT_LIAR)
#define MAGIC "QTLY"
#else
#define MAGIC "QTNY"
#endif

#if defined(VARIANT_ARCHIVE)
static const char* const info[] = {"00AM", "Test archives", "*.qar", "Archives", 0};
#elif defined(VARIANT_HALF_INFO)
static const char* const info[] = {"00IN", "Half information", "*.qhf", 0};
#elif defined(VARIANT_NO_PREVIEW)
static const char* const info[] = {"00IN", "Tiny without preview", "*.qnp", "Tiny pictures", 0};
#elif defined(VARIANT_BAD_PREVIEW)
static const char* const info[] = {"00IN", "Tiny, preview fails", "*.qbp", "Tiny pictures", 0};
#elif defined(VARIANT_LIAR)
static const char* const info[] = {"00IN", "Tiny, header lies", "*.qln", "Tiny pictures", 0};
#elif defined(VARIANT_NO_PICTURE)
static const char* const info[] = {"00IN", "Tiny without GetPicture", "*.qng", "Tiny pictures", 0};
#else
static const char* const info[] = {"00IN", "Tiny pictures", "*.qtn", "Tiny pictures",
                                   "*.ABC;*.DEF;*.GHI", "Letters", 0};
#endif

int32_t GetPluginInfo(int32_t infono, char* buf, int32_t buflen) {
    int32_t n = 0;
    while (info[n]) ++n;
    if (infono < 0 || infono >= n || buflen < 1) return 0;
    strncpy(buf, info[infono], (size_t)buflen);
    buf[buflen - 1] = 0;
    return (int32_t)strlen(buf);
}

int32_t IsSupported(const char* filename, intptr_t head) {
    (void)filename;
    return memcmp((const void*)head, MAGIC, 4) == 0;
}

#if defined(VARIANT_ARCHIVE)
int32_t GetArchiveInfo(void) { return 1; }
int32_t GetFileInfo(void) { return 1; }
int32_t GetFile(void) { return 1; }
#else

/* The picture's bytes, from the file at offset or from memory. */
static unsigned char* bytesOf(const char* buf, intptr_t len, uint32_t flag, size_t* size) {
    if ((flag & 7) == 1) {
        unsigned char* copy = malloc((size_t)len);
        if (copy) memcpy(copy, buf, (size_t)len);
        *size = (size_t)len;
        return copy;
    }
    FILE* f = fopen(buf, "rb");
    if (!f) return 0;
    fseek(f, 0, SEEK_END);
    long end = ftell(f);
    if (end < len) { fclose(f); return 0; }
    fseek(f, (long)len, SEEK_SET);
    *size = (size_t)(end - len);
    unsigned char* data = malloc(*size ? *size : 1);
    if (data && fread(data, 1, *size, f) != *size) { free(data); data = 0; }
    fclose(f);
    return data;
}

static unsigned word(const unsigned char* p) { return p[0] | p[1] << 8; }

/* The first nine bytes only, as the picture's size is all that is asked. */
int32_t GetPictureInfo(const char* buf, intptr_t len, uint32_t flag, SpiPictureInfo* pi) {
    unsigned char d[9];
    if ((flag & 7) == 1) {
        if (len < 9) return 2;
        memcpy(d, buf, 9);
    } else {
        FILE* f = fopen(buf, "rb");
        int read = f && fseek(f, (long)len, SEEK_SET) == 0 && fread(d, 1, 9, f) == 9;
        if (f) fclose(f);
        if (!read) return 2;
    }
    memset(pi, 0, sizeof *pi);
    pi->width = (int32_t)word(d + 4);
    pi->height = (int32_t)word(d + 6);
    pi->colorDepth = d[8];
    pi->hInfo = malloc(16);   /* a text block the host must free */
    return 0;
}

/* Decodes the picture; shrunk to its first pixel for a preview. */
static int32_t decode(const char* buf, intptr_t len, uint32_t flag, void** hInfo, void** hBits,
                      SpiProgressCallback progress, intptr_t data, int preview) {
    size_t size = 0;
    unsigned char* d = bytesOf(buf, len, flag, &size);
    if (!d || size < 9 || memcmp(d, MAGIC, 4) != 0) { free(d); return 2; }
    unsigned w = word(d + 4), h = word(d + 6), bits = d[8];
    unsigned colours = bits <= 8 ? 1u << bits : 0;
    size_t stride = ((size_t)w * bits + 31) / 32 * 4;
    size_t at = 9 + 4 * (size_t)colours;
    if (size < at + stride * h) { free(d); return 2; }
    unsigned outW = preview ? 1 : w, outH = preview ? 1 : h;
    size_t outStride = ((size_t)outW * bits + 31) / 32 * 4;
    unsigned char* bi = calloc(1, 40 + 4 * (size_t)colours);
    unsigned char* rows = malloc(outStride * outH);
    if (!bi || !rows) { free(bi); free(rows); free(d); return 4; }
    int32_t v[] = {40, (int32_t)outW, (int32_t)outH};
    memcpy(bi, v, sizeof v);
    bi[12] = 1;
    bi[14] = (unsigned char)bits;
#if defined(VARIANT_LIAR)
    int32_t huge = 4096;
    memcpy(bi + 4, &huge, 4);
    memcpy(bi + 8, &huge, 4);
#endif
    memcpy(bi + 40, d + 9, 4 * (size_t)colours);
    for (unsigned y = 0; y < outH; ++y) {
        if (progress && progress((int32_t)y, (int32_t)outH, data)) {
            free(bi); free(rows); free(d);
            return 1;
        }
        memcpy(rows + y * outStride, d + at + (preview ? (size_t)(h - 1) * stride : y * stride), outStride);
    }
    if (preview) memset(rows, d[at + (size_t)(h - 1) * stride], outStride);
    free(d);
    *hInfo = bi;
    *hBits = rows;
    return 0;
}

#if !defined(VARIANT_NO_PICTURE)
int32_t GetPicture(const char* buf, intptr_t len, uint32_t flag, void** hInfo, void** hBits,
                   SpiProgressCallback progress, intptr_t data) {
    return decode(buf, len, flag, hInfo, hBits, progress, data, 0);
}
#endif

#if defined(VARIANT_BAD_PREVIEW)
int32_t GetPreview(const char* buf, intptr_t len, uint32_t flag, void** hInfo, void** hBits,
                   SpiProgressCallback progress, intptr_t data) {
    (void)buf; (void)len; (void)flag; (void)hInfo; (void)hBits; (void)progress; (void)data;
    return 2;
}
#elif !defined(VARIANT_NO_PREVIEW)
int32_t GetPreview(const char* buf, intptr_t len, uint32_t flag, void** hInfo, void** hBits,
                   SpiProgressCallback progress, intptr_t data) {
    return decode(buf, len, flag, hInfo, hBits, progress, data, 1);
}
#endif
#endif
