// The skin parser's own elements: inclusion, definitions, templates, variables, repetition and scripts.
#include "skin/document/CSkinParser.h"

#include "core/attributes/NamedAttributeReaders.h"
#include "core/string/CCharStringTokenizer.h"
#include "core/string/FloatToString.h"
#include "core/string/IntToString.h"
#include "formula/CFormulaCompiler.h"
#include "skin/document/SkinAttributeNames.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Zindel::SkinEngine
{

using Containers::CNamedAttributes;
using Containers::IConstNamedAttributes;
namespace A = AttributeNames;

namespace
{

// The body of a REPEAT is recorded in m_repeatParser under this id and detached under it in
// OnRepeatEnd, so both places must use the same text.
constexpr const char* kRepeatTemplateId = "RepeatTemplate";

// A float that an int holds exactly as the truncation of it: not NaN, not infinite, in range.
bool IsInIntRange(double value)
{
    // The bounds are one beyond each end because conversion to int truncates toward zero:
    // 2147483647.5 becomes INT_MAX and is accepted, while -2147483649.0 is excluded.
    return std::isfinite(value) && value > static_cast<double>(INT_MIN) - 1.0 &&
           value < static_cast<double>(INT_MAX) + 1.0;
}

// The whole text as a base-10 int; false for anything else, a number outside the int range included.
bool ParseWholeInt(const char* text, int& value)
{
    // strtoll sets errno only on overflow and never clears it, so a stale ERANGE from earlier code
    // would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text, &end, 10);
    // Trailing text such as "12px" or "3*4" stops end before the terminator and is rejected. An
    // empty text leaves end at its start, which is the terminator, so it is accepted as 0. Leading
    // spaces are skipped by strtoll.
    if (*end != '\0' || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
    {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

} // namespace

bool CSkinParser::OnInclude(const IConstNamedAttributes& attributes)
{
    const std::unique_ptr<char[]> path(
        Containers::GetPathAttribute(attributes, A::kFile, m_rootFolder.GetCString()));
    // A missing file attribute is passed on as the empty path rather than being refused here.
    return ParseSingleFile(path ? path.get() : "");
}

bool CSkinParser::OnIncludeOnce(const IConstNamedAttributes& attributes)
{
    const std::unique_ptr<char[]> path(
        Containers::GetPathAttribute(attributes, A::kFile, m_rootFolder.GetCString()));
    const char* file = path ? path.get() : "";
    // The set is keyed by the resolved path text, so a second include of the same text returns
    // true without parsing. The path is recorded before parsing, so a file that includes itself
    // once is not entered again.
    if (!m_includedOnceFiles.insert(file).second)
    {
        return true;
    }
    return ParseSingleFile(file);
}

bool CSkinParser::OnDefineStart(const IConstNamedAttributes&)
{
    m_defineMode = true;
    // Records the element depth at which the DEFINE began, alongside the mode flag.
    m_modeDepth = m_depth;
    return true;
}

bool CSkinParser::OnDefineEnd()
{
    m_defineMode = false;
    return true;
}

bool CSkinParser::OnUndefineStart(const IConstNamedAttributes&)
{
    m_undefineMode = true;
    m_modeDepth = m_depth;
    return true;
}

bool CSkinParser::OnUndefineEnd()
{
    m_undefineMode = false;
    return true;
}

bool CSkinParser::OnTemplateStart(const IConstNamedAttributes& attributes)
{
    m_templateMode = true;
    // The mode is set even when BeginTemplate fails, and it stays set until OnTemplateEnd.
    return m_templateParser.BeginTemplate(attributes);
}

bool CSkinParser::OnTemplateEnd()
{
    // EndTemplate runs while the mode is still set. Its result is returned only after the mode is
    // cleared, so a failed end does not leave the parser in template mode.
    const bool result = m_templateParser.EndTemplate();
    m_templateMode = false;
    return result;
}

CSkinParser::EFormula CSkinParser::ComputeFormula(const char* text, float& value)
{
    // Results are cached by formula text, failures included (as an empty optional). A REPEAT that
    // evaluates the same formula again therefore compiles it once and spends budget once.
    auto found = m_formulaValues.find(text);
    if (found == m_formulaValues.end())
    {
        // Once the budget is spent, only formulas already in the cache are still answered.
        if (m_budgetSpent)
        {
            return EFormula::kUnpaid;
        }
        // Compiling takes time in proportion to the text: a REPEAT of long formulas must not outlast
        // the budget that bounds the elements it makes.
        const long length = static_cast<long>(std::min<size_t>(std::strlen(text), LONG_MAX - 1));
        // The cost is one plus the text length divided by kFormulaCharactersPerElement, so even an
        // empty text costs one element.
        if (SpendBudget(1 + length / kFormulaCharactersPerElement))
        {
            LogBudgetError("formula", "templates, REPEAT, included files and formulas (one element per 2 "
                                      "characters compiled) made more than 1000000 elements in one parse; "
                                      "nothing more is played, included or compiled");
        }
        // Checked again because this very spend may have used up the budget; the formula is then
        // neither compiled nor cached.
        if (m_budgetSpent)
        {
            return EFormula::kUnpaid;
        }
        const std::unique_ptr<Math::IConstant> constant(Math::CFormulaCompiler::CompileConstant(text));
        std::optional<float> computed;
        if (constant)
        {
            computed = constant->GetValue();
        }
        found = m_formulaValues.emplace(text, computed).first;
    }
    if (!found->second)
    {
        return EFormula::kInvalid;
    }
    value = *found->second;
    return EFormula::kComputed;
}

bool CSkinParser::SetVariable(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue(A::kId);
    if (!id || !*id)
    {
        LogMessage(Core::IMessageLog::kError, "mandatory id for VARIABLE attribute empty or missing");
        return false;
    }
    // Without override="true" a redefinition is only warned about; the new value still replaces
    // the old one.
    if (m_variables.GetValue(id) && !Containers::IsAttributeEqual(attributes, A::kOverride, "true"))
    {
        Core::CCharString text(id);
        text.Append(" variable already in use. New definition will overwrite previous one.", false);
        LogMessage(Core::IMessageLog::kWarning, text.GetCString());
    }
    const char* formula = attributes.GetValue(A::kFormula);
    // Without a formula, the value text is stored as given, and a missing value is stored as the
    // empty string.
    if (!formula)
    {
        const char* value = attributes.GetValue(A::kValue);
        m_variables.SetValue(id, value ? value : "");
        return true;
    }
    float value = 0;
    const EFormula computed = ComputeFormula(formula, value);
    if (computed == EFormula::kInvalid)
    {
        Core::CCharString text(id);
        text.Append(":'", false);
        text.Append(formula, false);
        text.Append("' is an invalid formula.", false);
        LogMessage(Core::IMessageLog::kError, text.GetCString());
    }
    // kUnpaid returns false without a message of its own, since ComputeFormula already reported
    // the exhausted budget.
    if (computed != EFormula::kComputed)
    {
        return false;
    }
    Core::CCharString text;
    // Whole results are stored as int text, so 3.0 gives "3" and 2.5 goes through FloatToString.
    // The range test comes first so that the cast is only applied to values an int holds.
    if (IsInIntRange(value) && value == static_cast<float>(static_cast<int>(value)))
    {
        Core::IntToString(static_cast<int>(value), text);
    }
    else
    {
        Core::FloatToString(value, text);
    }
    m_variables.SetValue(id, text.GetCString());
    return true;
}

bool CSkinParser::OnVariable(const IConstNamedAttributes& attributes)
{
    return SetVariable(attributes);
}

bool CSkinParser::OnLocalVariable(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue(A::kId);
    // Read before SetVariable, which may create the variable.
    const bool existed = id && m_variables.GetValue(id);
    const bool result = SetVariable(attributes);
    // Only a variable that this call created is recorded as local, at the enclosing depth. A local
    // that overwrote an existing variable is not recorded.
    if (id && *id && !existed && m_variables.GetValue(id))
    {
        m_localVariables.push_back({m_depth - 1, Core::CCharString(id)});
    }
    return result;
}

bool CSkinParser::ReadIntegerAttribute(const IConstNamedAttributes& attributes, const char* name, int& value)
{
    const char* attribute = attributes.GetValue(name);
    const char* text = attribute ? attribute : "";
    // Plain integers such as "12" take this path without compiling or spending budget, while "3*4"
    // goes on to the formula compiler.
    if (ParseWholeInt(text, value))
    {
        return true;
    }
    float formulaValue = 0;
    const EFormula formula = ComputeFormula(text, formulaValue);
    // When the budget is spent, value is left untouched and nothing more is logged.
    if (formula == EFormula::kUnpaid)
    {
        return false;
    }
    // A value that no int holds (1/0, 2^40) is as unusable as a formula that does not compile.
    const double computed = formula == EFormula::kComputed ? formulaValue : 0.0;
    if (formula != EFormula::kComputed || !IsInIntRange(computed))
    {
        Core::CCharString text2;
        text2.Format("Line %llu:'", GetCurrentLine());
        text2.Append(text, false);
        text2.Append("' is an invalid formula.", false);
        LogMessage(Core::IMessageLog::kError, text2.GetCString());
        return false;
    }
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    value = static_cast<int>(computed);
    return true;
}

bool CSkinParser::OnRepeatStart(const IConstNamedAttributes& attributes)
{
    const bool countRead = ReadIntegerAttribute(attributes, A::kCount, m_repeatCount);
    if (!countRead)
    {
        // An unreadable count repeats nothing.
        m_repeatCount = 0;
    }
    else if (m_repeatCount < 0 || m_repeatCount > kMaxRepeatCount)
    {
        // For example, a count of -5 becomes 0 and a count above kMaxRepeatCount becomes
        // kMaxRepeatCount, each with a warning.
        const int clamped = m_repeatCount < 0 ? 0 : kMaxRepeatCount;
        Core::CCharString text;
        text.Format("Line %llu: REPEAT count %d is outside 0 to %d; %d is used", GetCurrentLine(),
                    m_repeatCount, kMaxRepeatCount, clamped);
        LogMessage(Core::IMessageLog::kWarning, text.GetCString());
        m_repeatCount = clamped;
    }
    const bool startRead = ReadIntegerAttribute(attributes, A::kStart, m_repeatStart);
    if (!startRead)
    {
        m_repeatStart = 0;
    }
    const char* indexList = attributes.GetValue(A::kIndexList);
    m_indexList = indexList;
    if (indexList && attributes.GetValue(A::kCount))
    {
        LogMessage(Core::IMessageLog::kWarning, "REPEAT: index_list attribute overrides count attribute");
    }
    // Recording starts even when an attribute failed, so the matching OnRepeatEnd still finds an
    // open template to end.
    m_repeatRecording = true;
    CNamedAttributes id;
    id.SetValue(A::kId, kRepeatTemplateId);
    m_repeatParser.BeginTemplate(id);
    const char* indexName = attributes.GetValue(A::kIndexName);
    m_indexName = indexName ? indexName : "index";
    // False when either attribute could not be read, even though the REPEAT itself still proceeds.
    return countRead && startRead;
}

bool CSkinParser::OnRepeatEnd()
{
    m_repeatParser.EndTemplate();
    m_repeatRecording = false;
    // The body is detached before Clear, so it survives the clearing of the recording parser.
    std::unique_ptr<IParsedTemplate> body = m_repeatParser.GetTemplates().DetachTemplate(kRepeatTemplateId);
    // Copied to locals before the members are reset, because a nested REPEAT in the body reuses
    // these members while the outer body plays.
    const int count = m_repeatCount;
    const long long start = m_repeatStart;
    const Core::CCharString indexList(m_indexList);
    const Core::CCharString indexName(m_indexName);
    // Ready for a REPEAT inside the body while the body plays.
    m_repeatParser.Clear();
    m_repeatCount = 0;
    m_repeatStart = 0;
    m_indexList.Empty(true);
    m_indexName.Empty(true);
    auto* repeated = dynamic_cast<CTemplateRootNode*>(body.get());
    if (!repeated)
    {
        // A body that is not a template root plays nothing and is not treated as an error.
        return true;
    }
    CPlay play(CPlay::EKind::kRepeat, nullptr);
    play.repeated = repeated;
    play.indexName = indexName.GetCString();
    play.nextIndex = start;
    // The sum is taken in long long, so a start near INT_MAX plus the count does not overflow.
    play.endIndex = start + count;
    if (indexList.GetLength() > 0)
    {
        // Each ';'-separated token becomes one index, and the numeric range is zeroed because a
        // list overrides count and start.
        Core::CCharStringTokenizer tokenizer(indexList, ';');
        for (tokenizer.First(); !tokenizer.IsFinished(); tokenizer.Next())
        {
            play.indexList.emplace_back(tokenizer.GetToken().GetCString());
        }
        play.nextIndex = 0;
        play.endIndex = 0;
    }
    // The play takes ownership of the body, which the repeated pointer points into.
    play.body = std::move(body);
    StartPlay(std::move(play));
    return true;
}

bool CSkinParser::OnScript(const IConstNamedAttributes& attributes)
{
    if (!attributes.GetValue(A::kSrc))
    {
        LogMessage(Core::IMessageLog::kError, "SCRIPT: missing mandatory src attribute.");
        return false;
    }
    // When src is present, the element is accepted and skipped with a warning.
    LogMessage(Core::IMessageLog::kWarning, "SCRIPT: current engine does not supports scripts.");
    return true;
}

} // namespace Zindel::SkinEngine
