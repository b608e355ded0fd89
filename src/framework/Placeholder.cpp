namespace TorviGame {}
