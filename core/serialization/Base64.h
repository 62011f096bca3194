// Base64 text of byte blocks (alphabet A-Z a-z 0-9 + /, pad "="), as the XML data object stores data.
#pragma once

namespace Zindel::CoreUtilities
{

// A new[] NUL-terminated text of 4 * ceil(size / 3) characters without line breaks, the caller frees
// it with delete[]; "" for size 0. Null for a negative size or a null block with a positive size.
char* Base64Encode(const void* data, int size);

// The decoded bytes in a new[] block that the caller frees with delete[], and their count in size.
// The empty text gives a non-null block of size 0. A null text, a length that is not a multiple of 4,
// a character outside the alphabet, or padding other than one or two "=" ending the text give null
// and leave size as it was.
unsigned char* Base64Decode(const char* text, int& size);

} // namespace Zindel::CoreUtilities
