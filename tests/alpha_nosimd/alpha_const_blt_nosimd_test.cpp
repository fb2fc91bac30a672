// The constant-alpha frame tests again with the vector kernels forbidden for the whole
// process (DisableMMX cannot be undone, hence a program of its own): every call must
// take a plain driver, and the expectations follow the gate.
#include <vellix2/surface_wrapper.h>

#include <gtest/gtest.h>

namespace {

class VectorKernelsForbidden : public ::testing::Environment {
public:
    void SetUp() override { CSurfaceWrapper::DisableMMX(); }
};
::testing::Environment* const forbid_vector =
    ::testing::AddGlobalTestEnvironment(new VectorKernelsForbidden);

TEST(BltAlphaConstGateClosed, GateStaysClosed) {
    EXPECT_FALSE(CSurfaceWrapper::UseMMX());
}

}  // namespace

#include "alpha/alpha_const_blt_test.cpp"
