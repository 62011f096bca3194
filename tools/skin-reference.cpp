// Writes the skin authors' reference page from the element tables: skin-reference <file>.
#include "gui/CResourcesManager.h"
#include "skin/document/CSkinParser.h"
#include "skin/ui/CGUISkinData.h"
#include "skin/ui/CSkinUIElementsHandler.h"
#include "skin/ui/SkinReference.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    using namespace Zindel;
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: skin-reference <file>\n");
        return 2;
    }
    // The parser, data and builder are built with null collaborators only so that the builder's
    // element tables can be collected into rows.
    SkinEngine::CSkinParser parser(nullptr);
    SkinEngine::CGUISkinData data(nullptr, nullptr, nullptr);
    SkinEngine::CSkinUIElementsHandler builder(nullptr, parser, data, GUI::CResourcesManager::GetInstance(),
                                               nullptr);
    const std::string page = SkinEngine::WriteSkinReference(SkinEngine::CollectElementRows(builder));
    // Binary mode writes the page byte for byte, with no newline translation.
    std::ofstream out(argv[1], std::ios::binary);
    out << page;
    out.close();
    // The check comes after close so that a failure while flushing is caught as well; exit code 2
    // means bad usage and 1 means a failed write.
    if (!out)
    {
        std::fprintf(stderr, "skin-reference: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
