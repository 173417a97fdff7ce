// Resident memory of this process, for the benchmark programs.
#pragma once

// VmRSS from /proc/self/status, in kB; 0 when it cannot be read.
long residentKb();
