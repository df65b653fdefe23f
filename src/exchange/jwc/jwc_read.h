// The JWC reader: a Jw_cad JWC file (exchange/jwc/jwc_format.h) read into a
// drawing slot (an open, or the batch work's hidden slot) or, for a merge,
// into PlaceBuffer. What a read makes waits in its own list and reaches the
// slot or PlaceBuffer only when the whole file was read.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "exchange/formats.h"

inline constexpr const char* JwcNotJwcMessage = "このファイルは jw_cadファイルではありません。";
inline constexpr const char* JwcDamagedMessage = "このファイルは 設定ファイルではありません。";

// The format table's JWC row: open into slot, merge into PlaceBuffer.
FileResult ReadJwcFile(const std::string& path, uint8_t slot, const FileContext& context);
FileResult MergeJwcFile(const std::string& path, uint8_t slot, const FileContext& context);
// The same on a file's bytes.
FileResult ReadJwcBytes(std::string_view bytes, uint8_t slot, bool merge, const FileContext& context);
