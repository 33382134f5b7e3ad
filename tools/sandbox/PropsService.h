#pragma once

#include "SandboxData.h"
#include "SandboxServer.h"

// The props service, so far its age notice ("/notice/index").
class PropsService
{
public:
    explicit PropsService(const SandboxData &data);

    SandboxReply handle(const SandboxRequest &request);

private:
    const SandboxData &m_data;
};
