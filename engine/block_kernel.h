#pragma once
// The block renderer's kernel: a block is taken in chunks; per chunk the serial
// chains (phases, increments, sawtooth positions, noise) are stepped into arrays,
// then gains, waveform values, rounding, gating and interleaving run over those
// arrays in loops the compiler vectorises, built once per vector level.

#include <cstdint>

#include "engine/block_renderer.h"

namespace qvx::engine::detail {

// Avx2 also has fused multiply-add; every Avx512 processor has it.
enum class VectorLevel { Baseline, Avx2, Avx512 };

// The widest level this processor runs.
VectorLevel BestVectorLevel();

// Every level gives the same bits; tests choose one with this (it must be at most
// BestVectorLevel()). Renders use BestVectorLevel() unless it is called.
void UseVectorLevel(VectorLevel level);

// out[i] := TriangleOfSine(sines[i]) for i < n, through the triangle pass of the
// renderer at `level` (at most BestVectorLevel()); n is a multiple of 32.
void TrianglesOfSines(VectorLevel level, const float* sines, float* out, int n);

// raw[i] := RawModulation(modFunction, arguments[i]) for i < n and a function of the
// list, through the modulation pass of the renderer at `level` (at most
// BestVectorLevel()); n is a multiple of 32.
void RawModulationsAt(VectorLevel level, int modFunction, const double* arguments, float* raw, int n);

// RenderFrames without the counter's final advance.
void RenderBlock(EngineState& state, const RenderSettings& settings, uint8_t* out, int32_t frames);

// Steps only the serial chains (phases, increments, sawtooth positions) over
// `frames` frames, exactly as RenderBlock steps them; noise, gains and the counter
// are left alone.
void AdvanceChains(EngineState& state, const RenderSettings& settings, int32_t frames);

}  // namespace qvx::engine::detail
