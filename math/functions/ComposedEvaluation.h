// The evaluation of composed function objects as a walk with a list of its own instead of one stack
// frame per object.
#pragma once

#include "math/constants/IConstant.h"
#include "math/functions/IBinaryFunction.h"
#include "math/functions/IFunction.h"

namespace Zindel::Math
{

// The arguments of one evaluation: none for a constant, x for a curve, x and y for a surface.
struct CEvaluationArguments
{
    float x = 0.0f;
    float y = 0.0f;
};

// One composed object being evaluated: its arguments, how many operands it asked for so far, and a
// value and a position of its own between two of them.
template <class I>
struct TEvaluationFrame
{
    const IEvaluationSteps<I>* object;
    CEvaluationArguments arguments;
    int requested;
    int position;
    float value;
};

namespace ComposedEvaluation
{

// Composed objects at most this high evaluate by calling their operands' GetValue directly, which is
// fastest; a higher one is evaluated by a walk (EvaluateComposed) that calls only the low operands
// directly.
constexpr int kDirectHeight = 16;

} // namespace ComposedEvaluation

// What a composed object of interface I does between two of its operands of the same interface.
// Operands of other interfaces (the function a composition applies, the function that combines two
// values) are evaluated by the object itself, as leaves, and so are operands that are not composed.
template <class I>
class IEvaluationSteps
{
public:
    // 1 + the greatest height among the operands that are composed themselves, 1 when none is: the
    // stack frames a direct evaluation takes. Taken when the object gets its operands, so an operand
    // that gets new operands later leaves it stale (which costs stack, never a wrong value).
    int GetHeight() const { return m_height; }
    // True when the object is evaluated by direct calls.
    bool IsLow() const { return m_height <= ComposedEvaluation::kDirectHeight; }

    // Called first with frame.requested 0, then once after each operand asked for, with that
    // operand's value as `last`. Either names the next operand and its arguments and gives true, or
    // leaves the object's value in frame.value and gives false. The steps compute in the same order
    // and with the same floats as a direct evaluation.
    virtual bool NextOperand(TEvaluationFrame<I>& frame, float last, const I*& operand,
                             CEvaluationArguments& arguments) const = 0;

protected:
    IEvaluationSteps() = default;
    IEvaluationSteps(const IEvaluationSteps&) = default;
    IEvaluationSteps& operator=(const IEvaluationSteps&) = default;
    ~IEvaluationSteps() = default;

    // The height is found again from ResetHeight and AddOperand of every operand; null ones count
    // for nothing.
    void ResetHeight() { m_height = 1; }
    void AddOperand(const I* operand)
    {
        const IEvaluationSteps* steps = operand != nullptr ? operand->GetEvaluationSteps() : nullptr;
        if (steps != nullptr && steps->m_height >= m_height)
        {
            m_height = steps->m_height + 1;
        }
    }

private:
    int m_height = 1;
};

namespace ComposedEvaluation
{

inline float ValueOf(const IConstant& object, const CEvaluationArguments&)
{
    return object.GetValue();
}
inline float ValueOf(const IFunction& object, const CEvaluationArguments& arguments)
{
    return object.GetValue(arguments.x);
}
inline float ValueOf(const IBinaryFunction& object, const CEvaluationArguments& arguments)
{
    return object.GetValue(arguments.x, arguments.y);
}

// The objects one walk follows at most; a high operand below them is evaluated through its own
// GetValue, which starts a walk of its own. So a tree of any height takes one walk's frame per this
// many levels.
constexpr int kWalkDepth = 48;

} // namespace ComposedEvaluation

// The value of a composed object, found by walking down its high operands with a fixed list on the
// stack; allocates nothing.
template <class I>
float EvaluateComposed(const IEvaluationSteps<I>& root, const CEvaluationArguments& arguments)
{
    TEvaluationFrame<I> frames[ComposedEvaluation::kWalkDepth];
    int top = 0;
    frames[0] = TEvaluationFrame<I>{&root, arguments, 0, 0, 0.0f};
    float last = 0.0f;
    for (;;)
    {
        TEvaluationFrame<I>& frame = frames[top];
        const I* operand = nullptr;
        CEvaluationArguments operandArguments;
        if (!frame.object->NextOperand(frame, last, operand, operandArguments))
        {
            last = frame.value;
            if (top == 0)
            {
                return last;
            }
            --top;
            continue;
        }
        ++frame.requested;
        const IEvaluationSteps<I>* steps = operand->GetEvaluationSteps();
        if (steps != nullptr && !steps->IsLow() && top + 1 < ComposedEvaluation::kWalkDepth)
        {
            frames[++top] = TEvaluationFrame<I>{steps, operandArguments, 0, 0, 0.0f};
            continue;
        }
        last = ComposedEvaluation::ValueOf(*operand, operandArguments);
    }
}

} // namespace Zindel::Math
