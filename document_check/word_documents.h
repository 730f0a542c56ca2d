#pragma once
// The word-processor readers: OpenDocument text (.odt, flat .fodt) and
// Office Open XML (.docx), from the file's bytes to its paragraphs.

#include <cstddef>
#include <string>
#include <string_view>

#include "document_check/document_text.h"

namespace document_check {

// What one XML member of an archive may unpack to.
inline constexpr std::size_t kMaxMemberBytes = std::size_t{64} << 20;

// False with `error` when the document cannot be read: a damaged archive,
// XML that is not well-formed, a member too large, encryption.
bool readOdfText(std::string_view bytes, DocumentText& out, std::string& error);  // .odt or .fodt
bool readDocxText(std::string_view bytes, DocumentText& out, std::string& error);

}  // namespace document_check
