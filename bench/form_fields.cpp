// The server's form parser on the bodies that cost most: a megabyte of short distinct names (refused
// at the field cap) and the largest real form, a cloud upload near the body limit.
#include <benchmark/benchmark.h>

#include <string>

#include "server/BadRequest.h"
#include "server/FormFields.h"

namespace {

void BM_ParseMegabyteOfShortNames(benchmark::State& state) {
  std::string body;
  for (int i = 0; body.size() < 1000000; ++i) {
    body += 'n';
    body += std::to_string(i);
    body += "=&";
  }
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(server::FormFields::Parse(body));
    } catch (const server::BadRequest&) {
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseMegabyteOfShortNames);

void BM_ParseCloudUpload(benchmark::State& state) {
  const std::string body =
      "open_id=0f8fad5bd9cb469fa16570867728950e&jinqian=1200&token=" + std::string(32, 'A') +
      "&error=&content=%7B%22a%22%3A%22" + std::string(1000000, 'a') + "%22%7D";
  for (auto _ : state) benchmark::DoNotOptimize(server::FormFields::Parse(body));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseCloudUpload);

}  // namespace
