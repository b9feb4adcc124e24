#pragma once

// Hands the mobility screens the shell's screens they open: the complaint about an order, the
// personal centre and another user's detail. Called once at start-up.
namespace ScreenLinks {
void install();
}
