// The batch kernel for every x86-64 processor.
#define ORVEX_BATCH_KERNEL_NAMESPACE baseline
#include "core/BatchKernelBody.h"
