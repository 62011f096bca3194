// The attribute keys.
#include "platform/CoreText/CTStringAttributes.h"

// Each key's text is its own name. CTLineCreateWithAttributedString looks these keys up in the
// first character's attributes.
const CFStringRef kCTFontAttributeName = CFSTR("kCTFontAttributeName");
const CFStringRef kCTForegroundColorAttributeName = CFSTR("kCTForegroundColorAttributeName");
const CFStringRef kCTUnderlineStyleAttributeName = CFSTR("kCTUnderlineStyleAttributeName");
