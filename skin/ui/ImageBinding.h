// Putting the image that a skin names for one state or frame part into an image holder's catalog.
#pragma once

#include "skin/ui/SkinBuildSteps.h"

#include <memory>

namespace Zindel::SkinEngine
{

template <class THolder>
bool BindImage(ISkinBuildContext& context, THolder& holder, const TAttributes& attributes,
               const CNameParts& parts, int index)
{
    CSkinParser::CFileSearch search(context.GetParser(), attributes);
    return BindImage(context, holder, search, parts, index);
}

template <class THolder>
bool BindImage(ISkinBuildContext& context, THolder& holder, CSkinParser::CFileSearch& search,
               const CNameParts& parts, int index)
{
    Graphics::ISharedImage* loadedImage = nullptr;
    Graphics::ISharedBitmap* loadedMask = nullptr;
    const bool masked = LoadImage(context, search, parts, loadedImage, loadedMask);
    // The catalog takes shares of its own; the loader's references go back here in every case.
    const std::unique_ptr<Graphics::ISharedImage> image(loadedImage);
    const std::unique_ptr<Graphics::ISharedBitmap> mouseMask(loadedMask);
    if (image == nullptr)
    {
        return false;
    }
    if (masked)
    {
        holder.SetAlphaImage(index, *image, mouseMask.get(), 255);
    }
    else
    {
        holder.SetImage(index, *image, mouseMask.get());
    }
    return true;
}

} // namespace Zindel::SkinEngine
