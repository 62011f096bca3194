// Benchmarks of the drawing stand-ins: fills in each bitmap format, unscaled image draws, and a label
// measured and drawn once its face and glyphs are cached.
#include "platform/CoreFoundation/CoreFoundation.h"
#include "platform/CoreText/CoreText.h"
#include "platform/Quartz/CoreGraphics.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

// Every bitmap is this many pixels on a side, so a 32-bit context owns 512 × 512 × 4 = 1,048,576
// bytes.
constexpr size_t kSide = 512;

// bytesPerPixel must agree with bitsPerComponent and info, because CContext sizes its memory and
// row stride from it rather than from the format flags.
struct SFormat
{
    bool grey;
    size_t bitsPerComponent;
    CGBitmapInfo info;
    size_t bytesPerPixel;
};

// The order is fixed by use: FillRect512's argument indexes this array, and the image and label
// benchmarks take entry 0.
const SFormat kFormats[] = {
    {false, 8, kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst, 4},
    {true, 8, kCGImageAlphaNone, 1},
    {false, 5, kCGBitmapByteOrder16Little | kCGImageAlphaNoneSkipFirst, 2},
};

// A context over memory the benchmark owns, as the bitmaps make them.
class CContext
{
public:
    // Memory is side × side × bytesPerPixel and each row is side × bytesPerPixel bytes; for grey
    // at 512 that is 262,144 bytes with 512-byte rows.
    explicit CContext(const SFormat& format, size_t side = kSide)
        : m_memory(side * side * format.bytesPerPixel)
    {
        CGColorSpaceRef space = format.grey ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
        m_context = CGBitmapContextCreate(m_memory.data(), side, side, format.bitsPerComponent,
                                          side * format.bytesPerPixel, space, format.info);
        CGColorSpaceRelease(space);
    }
    ~CContext() { CGContextRelease(m_context); }
    CGContextRef Get() const { return m_context; }

private:
    // Declared before m_context so the buffer exists when the context is created over it; the
    // destructor body releases the context before the vector is freed.
    std::vector<uint8_t> m_memory;
    CGContextRef m_context = nullptr;
};

// Argument: 0 for 32 bits, 1 for grey, 2 for 5-5-5.
void FillRect512(benchmark::State& state)
{
    // The argument is not range-checked; only 0, 1 and 2 are registered.
    CContext context(kFormats[state.range(0)]);
    CGContextSetRGBFillColor(context.Get(), 0.2, 0.4, 0.8, 1);
    for (auto _ : state)
    {
        CGContextFillRect(context.Get(), CGRectMake(0, 0, kSide, kSide));
    }
}
BENCHMARK(FillRect512)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void DrawImage512Unscaled(benchmark::State& state)
{
    CContext source(kFormats[0]);
    // Alpha 0.5 gives the source image partial transparency, so each draw into the target blends
    // rather than copies.
    CGContextSetRGBFillColor(source.Get(), 0.2, 0.4, 0.8, 0.5);
    CGContextFillRect(source.Get(), CGRectMake(0, 0, kSide, kSide));
    // The image is made once, outside the timed loop, and released after it.
    CGImageRef image = CGBitmapContextCreateImage(source.Get());
    CContext target(kFormats[0]);
    for (auto _ : state)
    {
        CGContextDrawImage(target.Get(), CGRectMake(0, 0, kSide, kSide), image);
    }
    CGImageRelease(image);
}
BENCHMARK(DrawImage512Unscaled)->Unit(benchmark::kMicrosecond);

// What a text label does on every tick: build the line, measure it, draw it.
void Label20Characters(benchmark::State& state)
{
    CContext context(kFormats[0], 200);
    // The translate and the y flip put the origin at the top left of the 200-pixel context; the
    // flipped text matrix turns the glyphs upright again.
    CGContextTranslateCTM(context.Get(), 0, 200);
    CGContextScaleCTM(context.Get(), 1, -1);
    CGContextSetTextMatrix(context.Get(), CGAffineTransformMake(1, 0, 0, -1, 0, 0));
    CTFontRef font = CTFontCreateUIFontForLanguage(kCTFontUIFontSystem, 0, nullptr);
    CGColorRef color = CGColorCreateGenericRGB(0.1, 0.1, 0.1, 1);
    const int underline = 0;
    // Font, colour and underline number are shared by every pass; only the text, attributes,
    // string and line are made and released per pass.
    CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberIntType, &underline);
    for (auto _ : state)
    {
        CFStringRef text =
            CFStringCreateWithCString(kCFAllocatorDefault, "Pre-gain -12.5 dB Hi", kCFStringEncodingUTF8);
        const void* keys[] = {kCTFontAttributeName, kCTForegroundColorAttributeName,
                              kCTUnderlineStyleAttributeName};
        const void* values[] = {font, color, number};
        CFDictionaryRef attributes =
            CFDictionaryCreate(kCFAllocatorDefault, keys, values, 3, &kCFTypeDictionaryKeyCallBacks,
                               &kCFTypeDictionaryValueCallBacks);
        CFAttributedStringRef string = CFAttributedStringCreate(kCFAllocatorDefault, text, attributes);
        CTLineRef line = CTLineCreateWithAttributedString(string);
        CGFloat ascent = 0, descent = 0;
        benchmark::DoNotOptimize(CTLineGetTypographicBounds(line, &ascent, &descent, nullptr));
        // The baseline sits ascent below y = 10, so the label's top lands 10 pixels from the top
        // edge.
        CGContextSetTextPosition(context.Get(), 10, 10 + ascent);
        CTLineDraw(line, context.Get());
        CFRelease(line);
        CFRelease(string);
        CFRelease(attributes);
        CFRelease(text);
    }
    CFRelease(number);
    CFRelease(color);
    CFRelease(font);
}
BENCHMARK(Label20Characters)->Unit(benchmark::kMicrosecond);

} // namespace
