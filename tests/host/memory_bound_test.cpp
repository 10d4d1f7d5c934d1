// The one memory bound the project asserts: a long session, as the tessaline runner holds one,
// runs a loop that makes a PointF, a sum and a PolygonF a million times (a hundred thousand under
// emulation) and its resident memory grows by at most 48 MiB. A host that kept every dead
// object would grow by more than a gigabyte (a hundred megabytes under emulation).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "host/deliverables.h"
#include "host/host.h"

namespace {

long peakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(MemoryBound, ALongSessionStaysWithinTensOfMegabytes) {
#ifdef TESSALINE_SANITIZED
  GTEST_SKIP() << "the sanitizers keep freed memory in quarantine";
#endif
  using host::Value;
  host::Host h(host::Options::longSession());
  for (const char* cls : {"PointF", "PolygonF"})
    h.load(host::deliverableRegistering(cls, host::kDefaultProfile).name);
  auto round = [&](int i) {
    Value point = h.create("PointF", {i, 2.0});
    Value sum = h.call(point, "Operator_Add", {point});
    Value polygon = h.create("PolygonF");
    h.call(polygon, "Add", {sum});
    h.call(polygon, "Add", {1.0, double(i)});
  };
  for (int i = 0; i < 10000; ++i) round(i); // the host's tables at their working size
  const long before = peakResidentKiB();
  for (int i = 0; i < TESSALINE_MEMORY_ROUNDS; ++i) round(i);
  const long grown = peakResidentKiB() - before;
  RecordProperty("grown_KiB", static_cast<int>(grown));
  EXPECT_LE(grown, 48 * 1024) << "KiB of resident memory gained over " << TESSALINE_MEMORY_ROUNDS
                              << " rounds";
  EXPECT_EQ(h.liveObjects(), 0u);
  EXPECT_TRUE(h.violations().empty());
}

} // namespace
