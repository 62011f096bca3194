// The messages of failed typed lookups.
#include "skin/model/TypedObjects.h"

namespace Zindel::SkinEngine
{

void LogLookupError(Core::IMessageLog& log, const char* id, const char* before, const char* word,
                    const char* after)
{
    // The message is the id and the three pieces joined with no separator. For example, id "gain"
    // with the pieces from a wrong-type lookup gives "gain: Unknown curve identifier (wrong object
    // type)."
    Core::CCharString message(id);
    message.Append(before, false);
    message.Append(word, false);
    message.Append(after, false);
    log.LogMessage(Core::IMessageLog::kError, message.GetCString(), 0);
}

} // namespace Zindel::SkinEngine
