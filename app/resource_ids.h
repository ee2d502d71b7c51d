#pragma once

#define IDI_CORVANE 1
