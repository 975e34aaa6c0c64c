// The batch kernel for processors with AVX-512, chosen at start-up; the build compiles this file for it.
#define ORVEX_BATCH_KERNEL_NAMESPACE avx512
#include "core/BatchKernelBody.h"
