#include "connection/dial_texts.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct StateCase {
  uint32_t state;
  const char* text;  // nullptr: the state has no text
  bool restarts;
};

TEST(ProgressText, EveryNamedStateAndSomeOthers) {
  const StateCase cases[] = {
      {0, "正在打开端口...", true},
      {1, "端口已打开。", true},
      {2, "正在连接Corvo服务器...", true},
      {3, "已经连接Corvo服务器，准备验证身份...", true},
      {5, "正在验证登陆模式...", true},
      {14, "身份验证通过。", true},
      {4099, "用户名和密码错误。", false},
      {8192, "连接已成功建立。", true},
      {8193, "连接已断开。", false},
      {4, nullptr, false},
      {6, nullptr, false},
      {13, nullptr, false},
      {15, nullptr, false},
      {4096, nullptr, false},
      {4098, nullptr, false},
      {8194, nullptr, false},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.state);
    const auto t = ProgressText(c.state);
    if (!c.text) {
      EXPECT_FALSE(t.has_value());
      continue;
    }
    ASSERT_TRUE(t.has_value());
    EXPECT_STREQ(t->text, c.text);
    EXPECT_EQ(t->restartsCount, c.restarts);
  }
}

TEST(ErrorText, CodesWithTextsOfTheirOwn) {
  const std::pair<uint32_t, const char*> cases[] = {
      {600, "某操作处于挂起状态。"},
      {606, "端口未连接,切换模式或请重启电脑再试"},
      {619, "端口被占,请切换模式并手工选择不同线路.若无效则需重启电脑和路由"},
      {691, "账号或密码错误.请点下方的“账户管理”察看是否过期.意外断网需等一分钟后连接"},
      {720, "操作系统可能被破坏,在开始-运行里输入netsh winsock reset回车后重启电脑修复"},
      {735, "请求被服务器拒绝，手工选择其他组"},
      {768, "由于数据加密失败，导致连接尝试失败。"},
      {807, "807防火墙阻挡,尝试切换模式和不同线路,其他线路的用户因出口不固定,需手工选择"},
      {809, "809防火墙阻挡,尝试切换模式和不同线路,其他线路的用户因出口不固定,需手工选择"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(ErrorText(code), text) << code;
}

TEST(ErrorText, OtherCodesGiveTheDefaultTextWithTheCode) {
  const std::string base = "您网络或路由有问题,需要修复,可尝试重起电脑、路由并切换模式.错误代码";
  // Neighbours of codes with a text, and codes far outside the table.
  for (uint32_t code : {629u, 607u, 608u, 610u, 690u, 808u, 810u, 1u, 4294967295u}) {
    EXPECT_EQ(ErrorText(code), base + std::to_string(code)) << code;
  }
  EXPECT_EQ(ErrorText(629), base + "629");
}

}  // namespace
}  // namespace corvane
