// The batch kernel for processors with AVX2, chosen at start-up; the build compiles this file for AVX2.
#define ORVEX_BATCH_KERNEL_NAMESPACE avx2
#include "core/BatchKernelBody.h"
