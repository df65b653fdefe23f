/* The picture-import plug-in interface on Linux. A plug-in is a shared
   object named "*.spi" that exports these entry points with C linkage under
   their usual names. 32-bit integers stay 32-bit; addresses and lengths are
   native. A "local-memory handle" is a block from malloc, which the host
   releases with free. Plain C, so that a plug-in can be written in C. */
#ifndef QELVRA_PLUGIN_ABI_H
#define QELVRA_PLUGIN_ABI_H
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What GetPictureInfo fills: the 22 bytes of fields, then the handle of the
   picture's text information at native width. */
#pragma pack(push, 1)
typedef struct SpiPictureInfo {
    int32_t left, top, width, height;
    uint16_t x_density, y_density;
    int16_t colorDepth;
    void* hInfo;
} SpiPictureInfo;
#pragma pack(pop)

/* num of denom done; data is what the host passed beside it. A non-zero
   result asks the plug-in to stop. */
typedef int32_t (*SpiProgressCallback)(int32_t num, int32_t denom, intptr_t data);

/* Information item infono into buf (at most buflen bytes and a zero):
   0 the API ("00IN" for picture import), 1 the description, then pairs of a
   file pattern ("*.ABC;*.DEF") and its format name. Result > 0: present. */
typedef int32_t (*SpiGetPluginInfo)(int32_t infono, char* buf, int32_t buflen);
/* Non-zero when the plug-in reads the picture whose first 2048 or more
   bytes are at head. */
typedef int32_t (*SpiIsSupported)(const char* filename, intptr_t head);
/* buf is a file name (flag 0, len the offset of the picture in the file) or
   the picture's bytes (flag 1, len their count). */
typedef int32_t (*SpiGetPictureInfo)(const char* buf, intptr_t len, uint32_t flag, SpiPictureInfo* info);
/* 0: *hInfo is a BITMAPINFO (header and colour table), *hBits the rows. */
typedef int32_t (*SpiGetPicture)(const char* buf, intptr_t len, uint32_t flag, void** hInfo, void** hBits,
                                 SpiProgressCallback progress, intptr_t data);
typedef SpiGetPicture SpiGetPreview;

#ifdef __cplusplus
}
#endif
#endif
