#include "connection/dial_texts.h"

#include <algorithm>
#include <iterator>

#include "connection/ras_records.h"

namespace corvane {

namespace {

struct StateRow {
  uint32_t state;
  DialStateText text;
};

constexpr StateRow kStates[] = {
    {RASCS_OpenPort, {"正在打开端口...", true}},
    {RASCS_PortOpened, {"端口已打开。", true}},
    {RASCS_ConnectDevice, {"正在连接Corvo服务器...", true}},
    {RASCS_DeviceConnected, {"已经连接Corvo服务器，准备验证身份...", true}},
    {RASCS_Authenticate, {"正在验证登陆模式...", true}},
    {RASCS_Authenticated, {"身份验证通过。", true}},
    {RASCS_PasswordExpired, {"用户名和密码错误。", false}},
    {RASCS_Connected, {"连接已成功建立。", true}},
    {RASCS_Disconnected, {"连接已断开。", false}},
};

struct ErrorRow {
  uint32_t code;
  const char* text;
};

constexpr ErrorRow kErrors[] = {
    {600, "某操作处于挂起状态。"},
    {601, "检测到一个无效端口句柄。"},
    {602, "指定的端口已经打开。"},
    {603, "呼叫方缓冲区太小。"},
    {604, "指定了错误的信息。"},
    {605, "无法设置端口信息。"},
    {606, "端口未连接,切换模式或请重启电脑再试"},
    {609, "选错线路或上级网络问题,尝试手工选择"},
    {619, "端口被占,请切换模式并手工选择不同线路.若无效则需重启电脑和路由"},
    {628, "连接被Corvo服务器或者用户自行关闭"},
    {633, "电脑端口被占用,重起电脑和路由后再试"},
    {651, "您网络因防火墙无法连接,尝试切换模式"},
    {678, "此模式无响应,请切换模式或手工选择线路非电信网通用户因出口不固定,需手工选择"},
    {691, "账号或密码错误.请点下方的“账户管理”察看是否过期.意外断网需等一分钟后连接"},
    {692, "您的上级网络出口故障.启动电脑后再试"},
    {718, "防火墙阻挡,请尝试切换线路和模式一二"},
    {719, "连接被Corvo终止,请手工选择其他线路"},
    {720, "操作系统可能被破坏,在开始-运行里输入netsh winsock reset回车后重启电脑修复"},
    {721, "该线路需重启电脑在模式二下使用。也可手选其他线路.若有杀毒杀毒防火墙请关闭"},
    {734, "切换到不同模式或启动电脑后再试"},
    {735, "请求被服务器拒绝，手工选择其他组"},
    {736, "终止了控制协议，请手工选择其他线路"},
    {741, "本地计算机不支持所需的数据加密类型。"},
    {742, "Corvo服务器不支持所需的数据加密类型。"},
    {743, "Corvo服务器要求数据加密。"},
    {768, "由于数据加密失败，导致连接尝试失败。"},
    {769, "没找到服务器。请尝试手工选择连接"},
    {770, "Corvo服务器拒绝连接尝试。"},
    {771, "由于网络忙，导致连接尝试失败。"},
    {788, "安全层无法与Corvo服务器协商兼容参数"},
    {789, "第一次使用模式二,需重启电脑再连接。如果仍使用模式一,请选择其他不同的线路"},
    {800, "当前线路不支持模式一,并且需要重启电脑才可使用模式二.请尝试手工选择其他线路"},
    {806, "上级防火墙阻挡,尝试切换模式和不同线路,其他线路用户因出口不固定,需手工选择"},
    {807, "807防火墙阻挡,尝试切换模式和不同线路,其他线路的用户因出口不固定,需手工选择"},
    {809, "809防火墙阻挡,尝试切换模式和不同线路,其他线路的用户因出口不固定,需手工选择"},
};

constexpr const char kDefaultErrorText[] = "您网络或路由有问题,需要修复,可尝试重起电脑、路由并切换模式.错误代码";

}  // namespace

std::optional<DialStateText> ProgressText(uint32_t rasconnstate) {
  const auto* row = std::find_if(std::begin(kStates), std::end(kStates),
                                 [&](const StateRow& r) { return r.state == rasconnstate; });
  if (row == std::end(kStates)) return std::nullopt;
  return row->text;
}

std::string ErrorText(uint32_t errorCode) {
  const auto* row = std::find_if(std::begin(kErrors), std::end(kErrors),
                                 [&](const ErrorRow& r) { return r.code == errorCode; });
  if (row != std::end(kErrors)) return row->text;
  return std::string(kDefaultErrorText) + std::to_string(errorCode);
}

}  // namespace corvane
