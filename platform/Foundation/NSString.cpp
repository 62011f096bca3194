// NSString: immutable text kept in a CFString, so that UTF-8 is checked in one place.
#include "platform/Foundation/FoundationClasses.h"
#include "platform/Foundation/NSStateClass.h"

namespace Zindel::Platform::Foundation
{

namespace
{

// Per-instance state of NSString: one owned CFString reference, released when the class's dealloc
// deletes the state or when Set replaces it.
struct CStringState
{
    static constexpr const char* kClassName = "NSString";
    static constexpr const char* kSuperclassName = nullptr;
    static void AddMethods(Class cls);

    CStringState() = default;
    // Copies are refused because two copies would each release the same CFString.
    CStringState(const CStringState&) = delete;
    CStringState& operator=(const CStringState&) = delete;
    ~CStringState() { Set(nullptr); }

    // Takes over the reference of the given string.
    void Set(CFStringRef text)
    {
        if (string != nullptr)
        {
            CFRelease(string);
        }
        string = text;
    }

    CFStringRef string = nullptr;
};

// Null for nil, a non-NSString object, or one whose dealloc has run; the string is not retained
// for the caller.
CFStringRef TextOf(id self)
{
    const CStringState* state = GetState<CStringState>(self);
    return state != nullptr ? state->string : nullptr;
}

// On any failure (null text, text CFString rejects as UTF-8, or no state) the receiver is released
// and nil returned, as init methods do; a string already converted is released first so it does
// not leak.
id InitWithUTF8String(id self, SEL, const char* text)
{
    CStringState* state = GetState<CStringState>(self);
    const CFStringRef string =
        text != nullptr ? CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8)
                        : nullptr;
    if (state == nullptr || string == nullptr)
    {
        if (string != nullptr)
        {
            CFRelease(string);
        }
        ZindelSend<void>(self, Sel("release"));
        return nil;
    }
    // Set releases a string an earlier init left, so initializing twice does not leak.
    state->Set(string);
    return self;
}

id Init(id self, SEL)
{
    // A plain init makes the empty string through the same UTF-8 path.
    return InitWithUTF8String(self, Sel("initWithUTF8String:"), "");
}

id StringWithUTF8String(id cls, SEL, const char* text)
{
    // The object from alloc and init goes to the autorelease pool, so the caller does not own it.
    const id string = ZindelSend<id>(ZindelSend<id>(cls, Sel("alloc")), Sel("initWithUTF8String:"), text);
    return ZindelSend<id>(string, Sel("autorelease"));
}

id EmptyString(id cls, SEL)
{
    return NewAutoreleased(cls);
}

const char* UTF8String(id self, SEL)
{
    const CFStringRef string = TextOf(self);
    // CFStringGetCStringPtr may answer null when the string has no UTF-8 buffer at hand; no copy
    // is made here, so such a string reports null.
    return string != nullptr ? CFStringGetCStringPtr(string, kCFStringEncodingUTF8) : nullptr;
}

NSUInteger Length(id self, SEL)
{
    const CFStringRef string = TextOf(self);
    // Counts UTF-16 units as CFString does, not UTF-8 bytes; nil or a string whose dealloc ran
    // gives 0.
    return string != nullptr ? static_cast<NSUInteger>(CFStringGetLength(string)) : 0;
}

unichar CharacterAtIndex(id self, SEL, NSUInteger index)
{
    const CFStringRef string = TextOf(self);
    // An index above LONG_MAX cannot become a CFIndex, so it answers 0 like a missing string.
    if (string == nullptr || index > static_cast<NSUInteger>(LONG_MAX))
    {
        return 0;
    }
    return CFStringGetCharacterAtIndex(string, static_cast<CFIndex>(index));
}

BOOL IsEqualToString(id self, SEL, id other)
{
    const CFStringRef mine = TextOf(self);
    const CFStringRef theirs = TextOf(other);
    // Equal only when both sides have text and CFEqual agrees; nil against nil is NO.
    return mine != nullptr && theirs != nullptr && CFEqual(mine, theirs) ? YES : NO;
}

void CStringState::AddMethods(Class cls)
{
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, Sel("string"), ZindelIMP(&EmptyString), "@@:");
    class_addMethod(meta, Sel("stringWithUTF8String:"), ZindelIMP(&StringWithUTF8String), "@@:r*");
    class_addMethod(cls, Sel("init"), ZindelIMP(&Init), "@@:");
    class_addMethod(cls, Sel("initWithUTF8String:"), ZindelIMP(&InitWithUTF8String), "@@:r*");
    class_addMethod(cls, Sel("UTF8String"), ZindelIMP(&UTF8String), "r*@:");
    class_addMethod(cls, Sel("length"), ZindelIMP(&Length), "Q@:");
    class_addMethod(cls, Sel("characterAtIndex:"), ZindelIMP(&CharacterAtIndex), "S@:Q");
    class_addMethod(cls, Sel("isEqualToString:"), ZindelIMP(&IsEqualToString), "c@:@");
    // isEqual: shares the implementation, so comparing with an object that is not a string gives
    // NO, since TextOf answers null for it.
    class_addMethod(cls, Sel("isEqual:"), ZindelIMP(&IsEqualToString), "c@:@");
}

} // namespace

// Builds and registers the class on the first call; later calls find it already made.
void BuildStringClass()
{
    GetStateClass<CStringState>();
}

} // namespace Zindel::Platform::Foundation

CFStringRef ZindelNSStringGetCFString(id string)
{
    return Zindel::Platform::Foundation::TextOf(string);
}

id ZindelNSStringMakeConstant(const char* text)
{
    using namespace Zindel::Platform::Foundation;
    const CFStringRef constant = CFStringMakeConstant(text);
    if (constant == nullptr)
    {
        return nil;
    }
    // The instance comes from ZindelObjCCreateConstantInstance rather than +alloc, so its state is
    // only created by the GetState just below.
    const id string = ZindelObjCCreateConstantInstance(GetStateClass<CStringState>());
    CStringState* state = GetState<CStringState>(string);
    if (state == nullptr)
    {
        return nil;
    }
    // The state takes over the constant reference and releases it if the state is ever deleted.
    state->Set(constant);
    return string;
}
