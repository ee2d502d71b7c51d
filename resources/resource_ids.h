// The program's icon, by its resource id: the resource script embeds it, every window shows it.
#pragma once

#define IDI_CORVANE 1
