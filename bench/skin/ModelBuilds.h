// Models the skin benchmarks build from a text: one kept for its objects, and one whose link phase is timed.
#pragma once

#include "core/log/CMemMessageLog.h"
#include "skin/document/CSkinParser.h"
#include "skin/model/CSkinModel.h"
#include "skin/model/CSkinModelFactory.h"
#include "support/CTempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

namespace SkinBench
{

// A model built from a text, kept for the benchmarks that use its objects.
class CBuiltModel
{
public:
    explicit CBuiltModel(const std::string& body)
        : parser(&log), model(nullptr, nullptr, &log), factory(&log, parser, model)
    {
        const std::string path = folder.Join("model.xml");
        std::ofstream(path, std::ios::binary) << "<MODEL>" << body << "</MODEL>";
        built = factory.ParseModel(path.c_str(), false) && log.GetMessageCount(0) == 0;
    }

    CTempFolder folder;
    Zindel::CoreUtilities::CMemMessageLog log;
    Zindel::SkinEngine::CSkinParser parser;
    Zindel::SkinEngine::CSkinModel model;
    Zindel::SkinEngine::CSkinModelFactory factory;
    bool built = false;
};

// The MODEL end that times the factory's link phase alone.
class CTimedModelEnd : public Zindel::SkinEngine::TEndHandler
{
public:
    explicit CTimedModelEnd(Zindel::SkinEngine::CSkinModelFactory& factory) : m_factory(factory) {}
    bool Execute() override
    {
        const auto start = std::chrono::steady_clock::now();
        const bool result = m_factory.OnModelEnd();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return result;
    }
    double seconds = 0.0;

private:
    Zindel::SkinEngine::CSkinModelFactory& m_factory;
};

// One build of a model file by a parser and factory of its own, every object exposed; a benchmark makes
// one an iteration so that the parts' construction is timed with the parse.
class CTimedModelBuild
{
public:
    CTimedModelBuild() : parser(&log), model(nullptr, nullptr, &log), factory(&log, parser, model) {}

    // True when the file parsed and linked without an error.
    bool Parse(const std::string& path)
    {
        model.GetExposure().Reference("*");
        parser.ResetHandlers();
        parser.SetRootElement("MODEL");
        factory.RegisterBuildHandlers();
        // The parser owns its handlers.
        m_end = new CTimedModelEnd(factory);
        parser.RegisterEndHandler("MODEL", m_end);
        return parser.ParseFile(path.c_str()) && log.GetMessageCount(0) == 0;
    }
    // The time the MODEL end took, 0 before a parse reached it.
    double LinkSeconds() const { return m_end == nullptr ? 0.0 : m_end->seconds; }

    Zindel::CoreUtilities::CMemMessageLog log;
    Zindel::SkinEngine::CSkinParser parser;
    Zindel::SkinEngine::CSkinModel model;
    Zindel::SkinEngine::CSkinModelFactory factory;

private:
    CTimedModelEnd* m_end = nullptr;
};

// Builds the model file anew in every iteration, the parts' construction and destruction timed with the
// parse and the model's clearing not, and reports the mean link phase as "link_ms". A build that fails,
// or whose model `linked` refuses, ends the run with the error. Answers the mean link phase in seconds.
template <class TLinked>
double BuildModelEveryIteration(benchmark::State& state, const std::string& path, TLinked linked,
                                const char* error)
{
    double linkSeconds = 0.0;
    for (auto _ : state)
    {
        CTimedModelBuild build;
        if (!build.Parse(path) || !linked(build.model))
        {
            state.SkipWithError(error);
            break;
        }
        linkSeconds += build.LinkSeconds();
        state.PauseTiming();
        build.model.Clear();
        state.ResumeTiming();
    }
    const double mean = state.iterations() > 0 ? linkSeconds / static_cast<double>(state.iterations()) : 0.0;
    state.counters["link_ms"] = benchmark::Counter(mean * 1000.0);
    return mean;
}

} // namespace SkinBench
